#ifndef FRICTIONFUNCTIONS_H
#define FRICTIONFUNCTIONS_H

#include "corvalesupport_global.h"

class WallFrictionInterface;
class InterfaceFrictionInterface;
class SlipRelationInterface;

// The closure objects a regime calculation uses, lent by the host.  The record
// owns none of them and is compared by pointer identity only.
class CORVALESUPPORT_EXPORT FrictionFunctions
{
public:
    FrictionFunctions();

    bool equals(FrictionFunctions *other);

    WallFrictionInterface *wallFrictionGas;
    WallFrictionInterface *wallFrictionLiquid;
    InterfaceFrictionInterface *interfaceFriction;
    WallFrictionInterface *slugFriction;
    SlipRelationInterface *slipRelation;
};

#endif // FRICTIONFUNCTIONS_H
