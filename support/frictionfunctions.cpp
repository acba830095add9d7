/*
 * Starts a set of closure pointers empty and compares two sets slot by slot, so two objects of the
 * same class in one slot still count as different.
 */
#include "frictionfunctions.h"

FrictionFunctions::FrictionFunctions()
    : wallFrictionGas(nullptr), wallFrictionLiquid(nullptr), interfaceFriction(nullptr),
      slugFriction(nullptr), slipRelation(nullptr)
{
}

bool FrictionFunctions::equals(FrictionFunctions *other)
{
    if (!other)
        return false;
    return wallFrictionGas == other->wallFrictionGas
            && wallFrictionLiquid == other->wallFrictionLiquid
            && interfaceFriction == other->interfaceFriction
            && slugFriction == other->slugFriction
            && slipRelation == other->slipRelation;
}
