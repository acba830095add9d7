#ifndef PLUGINSET_H
#define PLUGINSET_H

#include "colebrookfriction.h"
#include "frictionfunctions.h"
#include "regimetransitioninterface.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class CalculateRegimeInterface;
class InterfaceFrictionInterface;
class PluginInterface;
class QObject;
class QPluginLoader;
class SlipRelationInterface;

// The fourteen plug-in libraries of the system, loaded from one directory
// through QPluginLoader, with the host's friction objects: everything a
// regime calculation is lent.
//
// The set unloads its libraries when it goes (or loads again).  Qt counts
// the loads of a library: the last unload deletes its plug-in object and
// closes it, so sets that share a library may come and go in any order.  The
// plug-in objects must not outlive QtCore's own shutdown, as Qt would delete
// a leftover one only after its logging has gone, and their destructors log.
class PluginSet
{
public:
    struct Plugin
    {
        QString library;       // e.g. "vannock"
        QString file;          // its path in the directory, as messages show it
        QString interfaceName; // e.g. "RegimeTransitionInterface"
        QObject *object;
        PluginInterface *interface; // the object as the interface it was cast to
    };

    struct Transition
    {
        QString library;
        RegimeTransitionInterface *transition;
        // Searches the liquid velocity between 0 and 100 * usg, as opposed to
        // giving its line in closed form.
        bool bisects;
    };

    PluginSet();
    ~PluginSet();
    PluginSet(const PluginSet &) = delete;
    PluginSet &operator=(const PluginSet &) = delete;

    // Loads every library from `directory` and fills friction() and
    // regimes(), with the slip relation whose shown name is `slipRelation`.
    // True when all fourteen loaded and the slip relation was found;
    // otherwise errors() names each file that failed and why ("missing"
    // only where no such file exists, else the system's reason), and what
    // did load stays available.
    bool load(const QString &directory, const QString &slipRelation = QStringLiteral("Malnes"));

    QStringList errors() const { return m_errors; }
    bool complete() const { return m_errors.isEmpty() && m_plugins.size() == libraryCount; }

    QList<Plugin> plugins() const { return m_plugins; }
    // The transitions that loaded, in the order of the library table.
    QList<Transition> transitions() const { return m_transitions; }
    // The stratified, annular and slug models, those that loaded.
    QList<CalculateRegimeInterface *> models() const;

    FrictionFunctions *friction() { return &m_friction; }
    RegimeFunctions *regimes() { return &m_regimes; }

    // The file of a library in a directory: "DIR/libNAME.so", with no slash
    // doubled.
    static QString fileName(const QString &directory, const QString &library);
    // A plug-in's shown name without its accelerator marker.
    static QString shownName(PluginInterface *plugin);
    static QStringList libraries();
    static const int libraryCount = 14;

private:
    void reset();
    void unload();

    ColebrookFriction m_gasFriction;
    ColebrookFriction m_liquidFriction;
    ColebrookFriction m_slugFriction;
    FrictionFunctions m_friction;
    RegimeFunctions m_regimes;
    QList<SlipRelationInterface *> m_slipRelations;
    QList<Plugin> m_plugins;
    QList<Transition> m_transitions;
    QList<QPluginLoader *> m_loaders;
    QStringList m_errors;
};

#endif // PLUGINSET_H
