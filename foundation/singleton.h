// Singleton<T>: the base of every single-instance service.
//
//   class GameData : public Singleton<GameData> {
//       friend class Singleton<GameData>;   // when the constructor is private
//       ...
//   };
//   GameData* data = GameData::GetInstance();
//
// The first GetInstance builds T in zero-filled storage, under a lock, and
// publishes it only once T's constructor has returned, so a thread that sees
// the pointer sees the finished object. T's constructor must not ask for its
// own instance (the lock is not recursive).
//
// The instance lives until Destroy or program exit. At exit the destructor runs
// after the GL context and the host are gone: a service that owns GL objects
// or host objects releases them in an explicit shutdown of its own, called by
// the shell while the context lives, and its destructor then only frees memory.
#pragma once

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/critical_section.h"

template <typename T>
class Singleton {
public:
    // The one instance, made on first use; never null.
    static T* GetInstance();
    // Deletes the instance, if any; a later GetInstance makes a new one.
    static void Destroy();
    // The instance if one exists, else null; never makes one (for shutdown code).
    static T* GetExisting() { return m_instance.load(std::memory_order_acquire); }

protected:
    Singleton() {}
    virtual ~Singleton() {}

private:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static std::atomic<T*> m_instance;
};

template <typename T>
std::atomic<T*> Singleton<T>::m_instance(nullptr);

template <typename T>
T* Singleton<T>::GetInstance() {
    T* instance = m_instance.load(std::memory_order_acquire);
    if (instance) return instance;

    static CriticalSection section;
    static bool exitHookSet = false;
    CriticalSection::BlockLock lock(section);
    instance = m_instance.load(std::memory_order_relaxed);
    if (instance) return instance;

    // Frees the storage if T's constructor throws; the pointer stays null.
    struct Storage {
        void* bytes;
        ~Storage() { ::operator delete(bytes); }
    } storage = {::operator new(sizeof(T))};
    std::memset(storage.bytes, 0, sizeof(T));
    instance = ::new (storage.bytes) T();
    storage.bytes = nullptr;

    m_instance.store(instance, std::memory_order_release);
    if (!exitHookSet) {
        exitHookSet = true;
        std::atexit(&Singleton<T>::Destroy);
    }
    return instance;
}

template <typename T>
void Singleton<T>::Destroy() {
    // cleared first: nothing finds the object while it is being destroyed
    // through the base, whose destructor is virtual and ours to call
    Singleton<T>* instance = m_instance.exchange(nullptr, std::memory_order_acq_rel);
    delete instance;
}
