#ifndef DATA_H
#define DATA_H

#include "corvalesupport_global.h"

#include <QtCore/QDebug>
#include <QtCore/QString>
#include <QtCore/QTextStream>

// Which input of a flow case a sweep varies.  The fixed underlying type lets
// the record hold any integer a host or a text line hands in; values outside
// the table select Usg.
enum variable_t : int {
    USG = 0,
    USL = 1,
    DENSITY_LIQUID = 2,
    VISCOSITY_LIQUID = 3,
    DENSITY_GAS = 4,
    VISCOSITY_GAS = 5,
    TEMPERATURE_GAS = 6,
    PRESSURE_GAS = 7,
    SURFACE_TENSION = 8,
    ANGLE = 9,
    DIAMETER = 10,
    ROUGHNESS = 11
};

// The regime code shared by the records and the regime transitions.
enum regimetype_t : int {
    ANNULAR = 0,
    DISPERSED = 1,
    SLUG = 2,
    STRATIFIED = 3,
    WAVY_STRATIFIED = 8,
    MINIMUM_HOLDUP = 10
};

// One flow case: fluid properties, pipe, inclination (degrees), superficial
// velocities and gas fraction, all in SI units, plus the input a sweep varies
// and its range.  The accessors are inline so that plug-ins which do not link
// the support library can read and write a record through this header alone.
class CORVALESUPPORT_EXPORT Data
{
public:
    Data();
    explicit Data(const Data *source);
    // C++ copies re-derive the swept-input pointer exactly as Data(const Data*)
    // does, so no copy ever designates a field of another record.
    Data(const Data &other);
    Data &operator=(const Data &other);

    double alpha() const { return m_alpha; }
    double angle() const { return m_angle; }
    double viscosityLiquid() const { return m_viscosityLiquid; }
    double viscosityGas() const { return m_viscosityGas; }
    double densityLiquid() const { return m_densityLiquid; }
    double densityGas() const { return m_densityGas; }
    double pressureGas() const { return m_pressureGas; }
    double temperatureGas() const { return m_temperatureGas; }
    double surfaceTension() const { return m_surfaceTension; }
    double Usl() const { return m_Usl; }
    // Usl has no setter: the bisecting transitions write their trial liquid
    // velocity straight into the field.
    double &Usl() { return m_Usl; }
    double Usg() const { return m_Usg; }
    double diameter() const { return m_diameter; }
    double roughness() const { return m_roughness; }
    double variable() const { return *m_variable; }
    double variableMin() const { return m_variableMin; }
    double variableMax() const { return m_variableMax; }
    QString variableName() const { return m_variableName; }
    QString regimeTransitionName() const { return m_regimeTransitionName; }
    variable_t variableType() const { return m_variableType; }
    QString regimeName() const { return m_regimeName; }
    regimetype_t regimeType() const { return m_regimeType; }

    // Derived on each request; unguarded, so alpha 0 or 1 gives IEEE results.
    double area() const { return m_diameter * (3.1415 * m_diameter) * 0.25f; }
    double Ul() const { return m_Usl / (1 - m_alpha); }
    double Ug() const { return m_Usg / m_alpha; }

    void setAlpha(double alpha) { m_alpha = alpha; }
    void setAngle(double angle) { m_angle = angle; }
    void setViscosityLiquid(double viscosity) { m_viscosityLiquid = viscosity; }
    void setViscosityGas(double viscosity) { m_viscosityGas = viscosity; }
    void setDensityLiquid(double density) { m_densityLiquid = density; }
    void setDensityGas(double density) { m_densityGas = density; }
    void setPressureGas(double pressure) { m_pressureGas = pressure; }
    void setTemperatureGas(double temperature) { m_temperatureGas = temperature; }
    void setSurfaceTension(double surfaceTension) { m_surfaceTension = surfaceTension; }
    void setUsg(double usg) { m_Usg = usg; }
    void setDiameter(double diameter) { m_diameter = diameter; }
    void setRoughness(double roughness) { m_roughness = roughness; }
    void setVariableMin(double value) { m_variableMin = value; }
    void setVariableMax(double value) { m_variableMax = value; }
    // Out of line: only plug-ins that link the support library set the
    // swept input through its pointer.
    void setVariable(double value);
    void setRegimeTransitionName(QString name) { m_regimeTransitionName = name; }

    void setVariableType(variable_t type);
    void setRegimeType(regimetype_t type);

    bool equals(Data *other) const;
    QString regimeNameShort(int n) const;
    double reynoldsLiquid();

    void writeData(QTextStream &stream, bool isRegime) const;
    static Data *readData(QString line, bool isRegime);
    QString dataInformation() const;

private:
    void copyFrom(const Data *source);

    double m_alpha;
    double m_angle;
    double m_viscosityLiquid;
    double m_viscosityGas;
    double m_densityLiquid;
    double m_densityGas;
    double m_pressureGas;
    double m_temperatureGas;
    double m_surfaceTension;
    double m_Usl;
    double m_Usg;
    double m_diameter;
    double m_roughness;
    double *m_variable;
    double m_variableMin;
    double m_variableMax;
    QString m_variableName;
    QString m_regimeTransitionName;
    variable_t m_variableType;
    QString m_regimeName;
    regimetype_t m_regimeType;
};

CORVALESUPPORT_EXPORT QDebug operator<<(QDebug debug, const Data &data);

#endif // DATA_H
