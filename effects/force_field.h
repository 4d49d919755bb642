// The effect detail level and the touch force fields: two bits of global
// state that every destruction effect reads.
#pragma once

#include "foundation/vector.h"

// Detail level 0..1; smashes emit fewer pieces as it falls.
extern float g_complexity;

void SetEffectComplexity(float c);  // clamped to 0..1
float GetEffectComplexity();
// Detail level for a frame that drew `primitives`: full up to 4000, none from
// 10000, falling along a parabola in between.
float EffectComplexityForLoad(int primitives);

// A point of push that follows a finger; power 0 or less is off.
struct ForceField {
    Vector3 pos;
    float power;
};

static const int FORCE_FIELD_COUNT = 3;
extern ForceField gForceField[FORCE_FIELD_COUNT];

// An index outside 0..2 is ignored.
void SetForceField(int index, const Vector3& pos, float power);
// power / (1 + d/32)^3, d the distance in x and y only; 0 when off.
float GetForcePower(int index, const Vector3& p);
// Push away from the field, 8000 * power units/s^2 right under it, falling
// like GetForcePower; zero when off or exactly at the field.
Vector3 GetForceAccel(int index, const Vector3& p);
// The sum of all three fields' push.
Vector3 GetForceAccel(const Vector3& p);
