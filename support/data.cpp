#include "data.h"

#include "corvalelog.h"

#include <cmath>
#include <limits>

Data::Data()
    : m_alpha(0), m_angle(0), m_viscosityLiquid(0), m_viscosityGas(0),
      m_densityLiquid(0), m_densityGas(0), m_pressureGas(0), m_temperatureGas(0),
      m_surfaceTension(0), m_Usl(0), m_Usg(0), m_diameter(0), m_roughness(0),
      m_variable(&m_Usg), m_variableMin(0), m_variableMax(0),
      m_variableName(QStringLiteral("Usg")), m_regimeTransitionName(QLatin1String("")),
      m_variableType(USG), m_regimeName(QStringLiteral("Annular")), m_regimeType(ANNULAR)
{
}

Data::Data(const Data *source)
    : Data()
{
    copyFrom(source);
}

Data::Data(const Data &other)
    : Data()
{
    copyFrom(&other);
}

Data &Data::operator=(const Data &other)
{
    if (this != &other)
        copyFrom(&other);
    return *this;
}

// The swept-input pointer and the two labels are derived again from the
// selectors, never copied: the copy's pointer designates its own field.
void Data::copyFrom(const Data *source)
{
    m_alpha = source->m_alpha;
    m_angle = source->m_angle;
    m_viscosityLiquid = source->m_viscosityLiquid;
    m_viscosityGas = source->m_viscosityGas;
    m_densityLiquid = source->m_densityLiquid;
    m_densityGas = source->m_densityGas;
    m_pressureGas = source->m_pressureGas;
    m_temperatureGas = source->m_temperatureGas;
    m_surfaceTension = source->m_surfaceTension;
    m_Usl = source->m_Usl;
    m_Usg = source->m_Usg;
    m_diameter = source->m_diameter;
    m_roughness = source->m_roughness;
    setVariableType(source->m_variableType);
    *m_variable = *source->m_variable;
    m_variableMax = source->m_variableMax;
    m_variableMin = source->m_variableMin;
    setRegimeType(source->m_regimeType);
    m_regimeTransitionName = source->m_regimeTransitionName;
}

void Data::setVariableType(variable_t type)
{
    m_variableType = type;
    switch (type) {
    case USL:
        m_variable = &m_Usl;
        m_variableName = QStringLiteral("Usl");
        break;
    case DENSITY_LIQUID:
        m_variable = &m_densityLiquid;
        m_variableName = QStringLiteral("Liquid Density");
        break;
    case VISCOSITY_LIQUID:
        m_variable = &m_viscosityLiquid;
        m_variableName = QStringLiteral("Liquid Viscosity");
        break;
    case DENSITY_GAS:
        m_variable = &m_densityGas;
        m_variableName = QStringLiteral("Gas Density");
        break;
    case VISCOSITY_GAS:
        m_variable = &m_viscosityGas;
        m_variableName = QStringLiteral("Gas Viscosity");
        break;
    case TEMPERATURE_GAS:
        m_variable = &m_temperatureGas;
        m_variableName = QStringLiteral("Gas Temperature");
        break;
    case PRESSURE_GAS:
        m_variable = &m_pressureGas;
        m_variableName = QStringLiteral("Gas Pressure");
        break;
    case SURFACE_TENSION:
        m_variable = &m_surfaceTension;
        m_variableName = QStringLiteral("Surface Tension");
        break;
    case ANGLE:
        m_variable = &m_angle;
        m_variableName = QStringLiteral("Angle");
        break;
    case DIAMETER:
        m_variable = &m_diameter;
        m_variableName = QStringLiteral("Diameter");
        break;
    case ROUGHNESS:
        m_variable = &m_roughness;
        m_variableName = QStringLiteral("Roughness");
        break;
    case USG:
    default:
        m_variable = &m_Usg;
        m_variableName = QStringLiteral("Usg");
        break;
    }
    // Selecting an input collapses the sweep range onto its present value.
    m_variableMax = *m_variable;
    m_variableMin = *m_variable;
}

void Data::setRegimeType(regimetype_t type)
{
    m_regimeType = type;
    switch (type) {
    case ANNULAR:
        m_regimeName = QStringLiteral("Annular");
        break;
    case DISPERSED:
        m_regimeName = QStringLiteral("Dispersed");
        break;
    case SLUG:
        m_regimeName = QStringLiteral("Slug");
        break;
    case STRATIFIED:
        m_regimeName = QStringLiteral("Statified");
        break;
    case MINIMUM_HOLDUP:
        m_regimeName = QStringLiteral("Minimum Holdup");
        break;
    default:
        m_regimeName = QStringLiteral("Unsupported regime type");
        break;
    }
}

// Exact comparison of everything a solution depends on; a NaN never compares
// equal, so a record holding one never matches, not even itself.
bool Data::equals(Data *other) const
{
    if (!other)
        return false;
    return m_alpha == other->m_alpha
            && m_angle == other->m_angle
            && m_viscosityLiquid == other->m_viscosityLiquid
            && m_viscosityGas == other->m_viscosityGas
            && m_densityLiquid == other->m_densityLiquid
            && m_densityGas == other->m_densityGas
            && m_pressureGas == other->m_pressureGas
            && m_temperatureGas == other->m_temperatureGas
            && m_surfaceTension == other->m_surfaceTension
            && m_Usl == other->m_Usl
            && m_Usg == other->m_Usg
            && m_diameter == other->m_diameter
            && m_roughness == other->m_roughness
            && *m_variable == *other->m_variable
            && m_variableMax == other->m_variableMax
            && m_variableMin == other->m_variableMin
            && int(m_regimeType) == int(other->m_regimeType)
            && int(m_variableType) == int(other->m_variableType);
}

QString Data::regimeNameShort(int n) const
{
    if (n <= 0)
        return QLatin1String("");
    return m_regimeName.left(n);
}

// The liquid velocity enters as a whole number of its magnitude, and no
// diameter enters at all.  A velocity that is not finite has no whole number
// and gives NaN; one of 2^31 or more keeps its truncated magnitude in double
// arithmetic instead of overflowing a 32-bit integer.
double Data::reynoldsLiquid()
{
    corvaleDebug() << "Data::reynoldsLiquid()";
    const double velocity = m_Usl / (1 - m_alpha);
    if (!std::isfinite(velocity))
        return std::numeric_limits<double>::quiet_NaN();
    const double magnitude = std::trunc(std::fabs(velocity));
    return magnitude * m_densityLiquid / m_viscosityLiquid;
}
