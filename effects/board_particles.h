// Small helpers the board's effects share for their particle pools.
#pragma once

#include "effects/effect_list.h"
#include "effects/particle.h"

// Fills pool with n particles initialised on vb, each with room for `keys`
// keys in every track, so a particle's first start allocates nothing.
template <typename T>
void FillParticlePool(EffectList<T>& pool, int n, VertexBuffer* vb, int keys) {
    pool.RemoveAll();
    pool.Push(n);
    for (int i = 0; i < pool.Count(); ++i) {
        T& p = pool[i];
        p.Initialize(vb);
        p.ReserveKeys(keys);
    }
}

// The first free particle of the pool, started with empty tracks; null when
// every one is busy.
template <typename T>
T* TakeParticle(EffectList<T>& pool, float lifetime, float delay) {
    T* p = pool.FirstInactive();
    if (!p) return nullptr;
    p->Start(lifetime, delay);
    p->ClearControls();
    return p;
}
