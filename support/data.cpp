/*
 * Keeps one flow case as a plain record and moves it between memory, a semicolon-separated line,
 * HTML rows and the debug stream. Two selectors steer it: the variable type decides which field
 * the swept-input pointer designates, and the regime type decides a label. Both setters rebuild
 * that derived state, so copying and reading go through them instead of touching pointer or label
 * directly. Choosing the swept input also overwrites the sweep range, which is why the range is
 * restored only afterwards. writeData() and readData() share one column order, so a change to
 * either needs the other.
 */
#include "data.h"

#include "corvalelog.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cmath>
#include <limits>

// The start values agree with each other: pointer, name and type all say Usg, and the regime label
// matches ANNULAR. The copying constructors delegate here first, so copyFrom() starts with a valid
// pointer.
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
    // The source is dereferenced without a test, so it must not be null.
    copyFrom(source);
}

Data::Data(const Data &other)
    : Data()
{
    copyFrom(&other);
}

Data &Data::operator=(const Data &other)
{
    // Self-assignment would lose the sweep range: setVariableType() inside copyFrom() sets both
    // limits to the present value before they are read from the source. A range of 1 to 10 with
    // the input at 4 would end as 4 to 4.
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
    // This aims the pointer at this record's own field and rebuilds the name, but also overwrites
    // both limits, so the limits are copied after it.
    setVariableType(source->m_variableType);
    *m_variable = *source->m_variable;
    m_variableMax = source->m_variableMax;
    m_variableMin = source->m_variableMin;
    setRegimeType(source->m_regimeType);
    m_regimeTransitionName = source->m_regimeTransitionName;
}

// Writes through the pointer, so the matching accessor sees the new value at once: with DIAMETER
// selected, setVariable(0.1) makes diameter() return 0.1. The sweep limits stay as they were.
void Data::setVariable(double value)
{
    *m_variable = value;
}

// Pointer, name and type change together here, and the input fields keep their values. Limits for
// a sweep must be set after this call: with a diameter of 0.05, selecting DIAMETER leaves both
// limits at 0.05.
void Data::setVariableType(variable_t type)
{
    // The code is stored as given, even when the switch finds no case for it: 42 sweeps Usg yet is
    // still written, copied and compared as 42.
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
    // A code without a case keeps its number for writing and comparing; just the label falls back
    // to the unsupported text.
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
    // The transition name takes no part, so two records that differ there alone are equal. The
    // derived labels need no test, because the two codes compared at the end determine them.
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
    // left() returns the whole string for a negative count, so zero and below are answered first.
    // A count beyond the length gives the full name, and 3 turns "Annular" into "Ann".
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
    // With Usl 1 and alpha 0.6 the velocity is 2.5 and counts as 2; density 1000 and viscosity
    // 0.001 then give 2000000. Magnitudes below 1 count as 0.
    const double magnitude = std::trunc(std::fabs(velocity));
    return magnitude * m_densityLiquid / m_viscosityLiquid;
}

// Every item goes through the caller's stream and its own settings (notation,
// precision, field width, locale); nothing here changes them or flushes.
void Data::writeData(QTextStream &stream, bool isRegime) const
{
    // The header names nineteen columns in the order the row below fills them. Only the first
    // depends on isRegime, and readData() needs the same flag to take that cell as a code or as a
    // name.
    stream << (isRegime ? "\"RegimeType\"" : "\"Transition Criterion\"") << ";"
           << "\"VariableType\"" << ";"
           << "\"Variable\"" << ";"
           << "\"VariableMax\"" << ";"
           << "\"VariableMin\"" << ";"
           << "\"VariableName\"" << ";"
           << "\"Usl\"" << ";"
           << "\"Usg\"" << ";"
           << "\"Alpha\"" << ";"
           << "\"Angle\"" << ";"
           << "\"Diameter\"" << ";"
           << "\"Roughness\"" << ";"
           << "\"ViscosityGas\"" << ";"
           << "\"DensityGas\"" << ";"
           << "\"pressureGas\"" << ";"
           << "\"TemperatureGas\"" << ";"
           << "\"ViscosityLiquid\"" << ";"
           << "\"DensityLiquid\"" << ";"
           << "\"SurfaceTension\"" << "\n";

    if (isRegime)
        stream << int(m_regimeType);
    else
        stream << m_regimeTransitionName;
    stream << ";" << int(m_variableType)
           << ";" << *m_variable
           << ";" << m_variableMax
           << ";" << m_variableMin
           << ";" << m_variableName
           << ";" << m_Usl
           << ";" << m_Usg
           << ";" << m_alpha
           << ";" << m_angle
           << ";" << m_diameter
           << ";" << m_roughness
           << ";" << m_viscosityGas
           << ";" << m_densityGas
           << ";" << m_pressureGas
           << ";" << m_temperatureGas
           << ";" << m_viscosityLiquid
           << ";" << m_densityLiquid
           << ";" << m_surfaceTension << "\n";
}

// A cell that does not convert reads as 0 without a message.  The swept
// input's own column comes after column 3, so the field ends with that value.
Data *Data::readData(QString line, bool isRegime)
{
    corvaleDebug() << "Data::readData()";
    // One row is expected without its line end, so the caller must split the text writeData()
    // produced and pass on just the second line.
    if (line.contains(QLatin1Char('\n'))) {
        corvaleDebug() << "dataStream.contains(\"\n\") == true, reading failed!";
        return nullptr;
    }
    // Count the separators before splitting, so that a line of millions of
    // them is refused without building a list of millions of cells.
    if (line.count(QLatin1Char(';')) != 18) {
        corvaleDebug() << "qsl.size() != 19, reading failed!";
        return nullptr;
    }
    const QStringList cells = line.split(QLatin1Char(';'));

    auto toInt = [&cells](int column) { return QVariant(cells.at(column)).toInt(); };
    auto toDouble = [&cells](int column) { return QVariant(cells.at(column)).toDouble(); };

    // The caller receives ownership and has to delete the record. The refusals above return before
    // this allocation.
    Data *data = new Data();
    if (isRegime)
        data->setRegimeType(regimetype_t(toInt(0)));
    else
        data->m_regimeTransitionName = cells.at(0);
    // The type goes before the cells that depend on it, since it aims the pointer for cell 2 and
    // resets the limits that cells 3 and 4 then fill. Type 10 makes cell 2 land in the diameter,
    // which cell 10 writes again.
    data->setVariableType(variable_t(toInt(1)));
    *data->m_variable = toDouble(2);
    data->m_variableMax = toDouble(3);
    data->m_variableMin = toDouble(4);
    // Cell 5, the variable name, is skipped because setVariableType() has already derived it from
    // the code.
    data->m_Usl = toDouble(6);
    data->m_Usg = toDouble(7);
    data->m_alpha = toDouble(8);
    data->m_angle = toDouble(9);
    data->m_diameter = toDouble(10);
    data->m_roughness = toDouble(11);
    data->m_viscosityGas = toDouble(12);
    data->m_densityGas = toDouble(13);
    data->m_pressureGas = toDouble(14);
    data->m_temperatureGas = toDouble(15);
    data->m_viscosityLiquid = toDouble(16);
    data->m_densityLiquid = toDouble(17);
    data->m_surfaceTension = toDouble(18);
    return data;
}

QString Data::dataInformation() const
{
    // arg() fills the lowest-numbered marker left, so the first call sets the label and the second
    // the value.
    const QString row = QStringLiteral("<b>%1: </b>%2<br>");
    QString html;
    html += row.arg(QStringLiteral("Alpha")).arg(m_alpha);
    html += row.arg(QStringLiteral("Angle")).arg(m_angle);
    html += row.arg(QStringLiteral("Diameter")).arg(m_diameter);
    html += row.arg(QStringLiteral("Gas Density")).arg(m_densityGas);
    html += row.arg(QStringLiteral("Gas Pressure")).arg(m_pressureGas);
    html += row.arg(QStringLiteral("Gas Temperature")).arg(m_temperatureGas);
    html += row.arg(QStringLiteral("Gas Viscosity")).arg(m_viscosityGas);
    html += row.arg(QStringLiteral("Liquid Density")).arg(m_densityLiquid);
    html += row.arg(QStringLiteral("Liquid Viscosity")).arg(m_viscosityLiquid);
    html += row.arg(QStringLiteral("Roughness")).arg(m_roughness);
    html += row.arg(QStringLiteral("Surface Tension")).arg(m_surfaceTension);
    html += row.arg(QStringLiteral("Usg")).arg(m_Usg);
    html += row.arg(QStringLiteral("Usl")).arg(m_Usl);
    html += row.arg(QStringLiteral("Variable")).arg(m_variableName);
    html += row.arg(QStringLiteral("Variable Minumum")).arg(m_variableMin);
    html += row.arg(QStringLiteral("Variable Maximum")).arg(m_variableMax);
    return html;
}

// The sweep block is left out while the swept input is 0 (or -0); a NaN
// compares unequal and shows it.
QDebug operator<<(QDebug debug, const Data &data)
{
    // nospace() stops QDebug from putting blanks between the items, so the separators in the
    // strings are the whole layout.
    debug.nospace() << "Data:\nalpha=" << data.alpha()
                    << ", angle=" << data.angle()
                    << ", viscosityLiquid=" << data.viscosityLiquid()
                    << ", viscosityGas=" << data.viscosityGas()
                    << ", densityLiquid=" << data.densityLiquid()
                    << ", densityGas=" << data.densityGas()
                    << ", temperatureGas=" << data.temperatureGas()
                    << ", surfaceTension=" << data.surfaceTension()
                    << ", Usl=" << data.Usl()
                    << ", Usg=" << data.Usg()
                    << ", diameter=" << data.diameter()
                    << ", roughness=" << data.roughness()
                    << ", Ul=" << data.Ul()
                    << ", Ug=" << data.Ug()
                    << ", area=" << data.area();
    if (data.variable() != 0) {
        debug << ", variable=" << data.variable()
              << ", variableMax=" << data.variableMax()
              << ", variableMin=" << data.variableMin()
              << ", variableType=" << int(data.variableType());
    }
    // space() turns automatic blanks back on for whatever the caller streams next.
    return debug.space();
}
