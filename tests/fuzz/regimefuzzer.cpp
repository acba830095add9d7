// Arbitrary doubles (NaN, infinities, zero, huge, negative, and scaled
// versions of a physical case) in a flow case, and every regime model and
// every transition run on it through the real plug-ins, with a bounded
// tolerance and superficial gas velocity so that each input ends quickly.

#include "calculateregimeinterface.h"
#include "data.h"
#include "frictiondouble.h"
#include "frictionfunctions.h"
#include "interfacefrictioninterface.h"
#include "pluginloading.h"
#include "regimetransitioninterface.h"
#include "sliprelationinterface.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPluginLoader>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

void fail(const char *library, const QString &why)
{
    std::fprintf(stderr, "regimefuzzer: %s: %s\n", library, qPrintable(why));
    std::abort();
}

// Each library also stays pinned by a loader that lives to the end of the
// process.  Otherwise Qt unloads it among its own exit-time cleanup and runs
// the plug-in's destructor, whose message needs Qt's default logging
// category, which is gone by then.
QObject *load(const char *library)
{
    static auto *pins = new QList<QPluginLoader *>;
    QString error;
    QObject *object = PluginLoading::instance(QLatin1String(library), &error);
    if (!object)
        fail(library, error);
    pins->append(new QPluginLoader(PluginLoading::path(QLatin1String(library))));
    pins->last()->load();
    return object;
}

struct Plugins
{
    QList<CalculateRegimeInterface *> models;
    QList<RegimeTransitionInterface *> transitions;
    QList<SlipRelationInterface *> slipRelations;
    InterfaceFrictionInterface *interfaceFriction = nullptr;
    RegimeFunctions regimes{};
};

Plugins plugins;

// The test double's laws without its call record, which would grow by one
// entry per residual evaluation.
class Friction : public FrictionDouble
{
public:
    using FrictionDouble::FrictionDouble;

    double calculateLiquidFrictionFactor(Data *data, double reynolds, double hydraulicDiameter) override
    {
        const double factor = FrictionDouble::calculateLiquidFrictionFactor(data, reynolds, hydraulicDiameter);
        calls.clear();
        return factor;
    }
    double calculateGasFrictionFactor(Data *data, double reynolds, double hydraulicDiameter) override
    {
        const double factor = FrictionDouble::calculateGasFrictionFactor(data, reynolds, hydraulicDiameter);
        calls.clear();
        return factor;
    }
    double calculateSlugFrictionFactor(Data *data, double alphaSlug, double reynolds, double diameter,
                                       double velocityLiquidSlug, double viscosityLiquid) override
    {
        const double factor = FrictionDouble::calculateSlugFrictionFactor(
                data, alphaSlug, reynolds, diameter, velocityLiquidSlug, viscosityLiquid);
        calls.clear();
        return factor;
    }
};

// Reads the input front to back; past its end every read gives zero.
class Input
{
public:
    Input(const std::uint8_t *bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    std::uint8_t byte()
    {
        return m_size > 0 ? (--m_size, *m_bytes++) : 0;
    }

    double raw()
    {
        std::uint8_t bits[sizeof(double)] = {};
        for (std::uint8_t &bit : bits)
            bit = byte();
        double value;
        std::memcpy(&value, bits, sizeof value);
        return value;
    }

    // Any bit pattern, a special value, or the typical value scaled by a
    // power of two between 1/256 and 128, possibly negated.
    double value(double typical)
    {
        static const double specials[] = {
            0.0, -0.0, 1.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
            std::numeric_limits<double>::denorm_min(), 1e300, -1e300, 1e-300
        };
        const std::uint8_t how = byte();
        switch (how % 4) {
        case 0:
            return raw();
        case 1:
            return specials[byte() % (sizeof specials / sizeof specials[0])];
        default: {
            const double scaled = std::ldexp(typical, int(byte() % 16) - 8);
            return how & 0x80 ? -scaled : scaled;
        }
        }
    }

private:
    const std::uint8_t *m_bytes;
    std::size_t m_size;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.warning=false"));

    const QString wrongInterface = QStringLiteral("not the expected interface");
    for (const char *library : {"regimemodelstratified", "regimemodelannular", "regimemodelslug"}) {
        auto *model = qobject_cast<CalculateRegimeInterface *>(load(library));
        if (!model)
            fail(library, wrongInterface);
        plugins.models.append(model);
    }
    for (const char *library : {"waveinstability", "ostrevin", "holdupcrossing", "vannock",
                                "holdupminimum", "bubbleslugvertical", "dispersedsluglimit"}) {
        auto *transition = qobject_cast<RegimeTransitionInterface *>(load(library));
        if (!transition)
            fail(library, wrongInterface);
        plugins.transitions.append(transition);
    }
    for (const char *library : {"firstsliprelation", "secondsliprelation", "thirdsliprelation"}) {
        auto *slip = qobject_cast<SlipRelationInterface *>(load(library));
        if (!slip)
            fail(library, wrongInterface);
        plugins.slipRelations.append(slip);
    }
    plugins.interfaceFriction = qobject_cast<InterfaceFrictionInterface *>(load("frictionlaw"));
    if (!plugins.interfaceFriction)
        fail("frictionlaw", wrongInterface);

    plugins.regimes.annularModel = plugins.models.at(1);
    plugins.regimes.reservedModel = nullptr;   // read by no transition
    plugins.regimes.stratifiedModel = plugins.models.at(0);
    plugins.regimes.slugModel = plugins.models.at(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    Input input(bytes, size);

    // An air-water case in a 5 cm pipe gives the typical values.
    Data flowCase;
    flowCase.setAlpha(input.value(0.5));
    flowCase.setAngle(input.value(10));
    flowCase.setViscosityLiquid(input.value(1.0e-3));
    flowCase.setViscosityGas(input.value(1.8e-5));
    flowCase.setDensityLiquid(input.value(998));
    flowCase.setDensityGas(input.value(1.2));
    flowCase.setPressureGas(input.value(1e5));
    flowCase.setTemperatureGas(input.value(293));
    flowCase.setSurfaceTension(input.value(0.072));
    flowCase.Usl() = input.value(0.1);
    flowCase.setUsg(input.value(1));
    flowCase.setDiameter(input.value(0.05));
    flowCase.setRoughness(input.value(1e-5));
    flowCase.setVariableType(variable_t(input.byte() % 13));
    flowCase.setVariableMin(input.value(0.1));
    flowCase.setVariableMax(input.value(30));

    // Tolerance 1e-3 to 1e-1, usg 1e-3 to about 65, both log-spaced.
    const double tolerance = 1e-3 * std::pow(100.0, input.byte() / 255.0);
    const double usg = 1e-3 * std::pow(2.0, input.byte() / 16.0);
    const double usl = input.value(0.1);

    Friction wall(input.byte() & 1 ? FrictionDouble::SmoothPipe : FrictionDouble::Fixed);
    wall.liquidFactor = input.value(0.02);
    wall.gasFactor = input.value(0.02);
    wall.slugFactor = input.value(0.02);
    FrictionFunctions friction;
    friction.wallFrictionGas = &wall;
    friction.wallFrictionLiquid = &wall;
    friction.interfaceFriction = plugins.interfaceFriction;
    friction.slugFriction = &wall;
    friction.slipRelation = plugins.slipRelations.at(input.byte() % plugins.slipRelations.size());

    for (CalculateRegimeInterface *model : plugins.models) {
        Data data(flowCase);
        data.setAlpha(model->calculateAlpha(&data, &friction, tolerance));
        model->calculatePressureDrop(&data, &friction, tolerance);
        model->calculateResults(&data, &friction, tolerance);
    }
    for (RegimeTransitionInterface *transition : plugins.transitions) {
        Data data(flowCase);
        data.setUsg(usg);
        transition->calculateRegimeTransition(&data, &friction, &plugins.regimes, tolerance, usg);
        data = flowCase;
        data.setUsg(usg);
        transition->determineRegime(&data, &friction, &plugins.regimes, tolerance, usg, usl);
    }
    return 0;
}
