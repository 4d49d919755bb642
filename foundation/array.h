// Nox::Array: the one sequence container of the game.
//
// Elements live by value in one malloc'd block. Moving an element always
// copy-constructs it at the new place and destroys the old one; trivially
// copyable elements are copied bitwise. Nothing is bounds-checked: callers keep
// indices inside the array.
//
// An array holds at most MaxCount() elements. Growth that would pass it, or
// whose block cannot be allocated, leaves the array as it was: the growing
// operation adds nothing and returns the old count.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace Nox {

// Value-initialises a T in raw storage: zero-filled first, so records whose
// constructors leave members alone still start from zero.
template <typename T>
inline void Construct(T* slot) {
    std::memset(static_cast<void*>(slot), 0, sizeof(T));
    ::new (static_cast<void*>(slot)) T();
}

template <typename T>
inline void Destruct(T* slot) {
    slot->~T();
}

template <typename T>
class Array {
public:
    T* data;
    int count;
    int capacity;
    int growStep;  // 0 doubles, > 0 adds whole steps

    Array() : data(nullptr), count(0), capacity(0), growStep(0) {}

    Array(int startCapacity, int step) : data(nullptr), count(0), capacity(0), growStep(step) {
        if (startCapacity > 0) Reallocate(startCapacity);
    }

    Array(const Array& other) : data(nullptr), count(0), capacity(0), growStep(other.growStep) {
        if (other.capacity > 0 && !Reallocate(other.capacity)) return;
        CopyConstructRange(data, other.data, other.count);
        count = other.count;
    }

    // The most elements an array of T can hold: its count is an int and its
    // block's size must fit a size_t.
    static constexpr int MaxCount() {
        return SIZE_MAX / sizeof(T) < size_t(INT_MAX) ? int(SIZE_MAX / sizeof(T)) : INT_MAX;
    }

    ~Array() { Purge(); }

    Array& operator=(const Array& other) {
        if (this == &other) return *this;
        RemoveAll();
        Push(other);
        return *this;
    }

    T& operator[](int i) { return data[i]; }
    const T& operator[](int i) const { return data[i]; }

    int Count() const { return count; }
    int Capacity() const { return capacity; }
    bool IsEmpty() const { return count == 0; }
    T* begin() { return data; }
    T* end() { return data + count; }
    const T* begin() const { return data; }
    const T* end() const { return data + count; }
    T& Last() { return data[count - 1]; }
    const T& Last() const { return data[count - 1]; }

    int Push(const T& value) {
        if (count == capacity) {
            // value may live in this array: copy it before the block moves
            T copy(value);
            if (!Grow(count + 1LL)) return count;
            ::new (static_cast<void*>(data + count)) T(copy);
        } else {
            ::new (static_cast<void*>(data + count)) T(value);
        }
        return ++count;
    }

    int Push(const T& value, int n) {
        if (n <= 0) return count;
        T copy(value);
        if (!Grow((long long)count + n)) return count;
        for (int i = 0; i < n; ++i) ::new (static_cast<void*>(data + count + i)) T(copy);
        count += n;
        return count;
    }

    int Push() {
        if (count == capacity && !Grow(count + 1LL)) return count;
        Construct(data + count);
        return ++count;
    }

    int Push(const Array& other) {
        if (other.count == 0) return count;
        if (&other == this) {
            Array copy(other);
            return Push(copy);
        }
        if (!Grow((long long)count + other.count)) return count;
        CopyConstructRange(data + count, other.data, other.count);
        count += other.count;
        return count;
    }

    int Insert(int at, const T& value) {
        T copy(value);  // value may live in this array
        if (!Expand(at, 1)) return count;
        ::new (static_cast<void*>(data + at)) T(copy);
        return ++count;
    }

    // Opens n unconstructed slots at 'at'; the count is unchanged. False (and
    // nothing moved) when the array cannot grow that far.
    bool Expand(int at, int n) {
        if (n <= 0) return true;
        int newCapacity = CapacityFor((long long)count + n);
        if (newCapacity < 0) return false;
        if (newCapacity <= capacity) {
            for (int i = count - 1; i >= at; --i) MoveOne(data + i + n, data + i);
            return true;
        }
        T* block = static_cast<T*>(std::malloc(sizeof(T) * size_t(newCapacity)));
        if (!block) return false;
        if (data) {
            for (int i = 0; i < at; ++i) MoveOne(block + i, data + i);
            for (int i = at; i < count; ++i) MoveOne(block + i + n, data + i);
            std::free(data);
        }
        data = block;
        capacity = newCapacity;
        return true;
    }

    void Remove(int at, int n) {
        if (n <= 0) return;
        if (at + n >= count) {
            Pop(n);
            return;
        }
        for (int i = at; i < at + n; ++i) Destruct(data + i);
        for (int i = at + n; i < count; ++i) MoveOne(data + i - n, data + i);
        count -= n;
    }

    int Pop(int n = 1) {
        for (int i = 0; i < n; ++i) Destruct(data + count - 1 - i);
        count -= n;
        return count;
    }

    int RemoveAll() {
        for (int i = 0; i < count; ++i) Destruct(data + i);
        count = 0;
        return 0;
    }

    int Purge() {
        RemoveAll();
        std::free(data);
        data = nullptr;
        capacity = 0;
        return 0;
    }

    // False when n slots cannot be had (more than MaxCount, or no memory).
    bool EnsureCapacity(int n) {
        if (capacity >= n) return true;
        if (n > MaxCount()) return false;
        return Reallocate(n);
    }

    // The capacity growth to hold n elements gives; a rule that would pass
    // MaxCount stops there. -1 when n itself is more than an array can hold.
    int CalculateNewCapacity(int n) const { return CapacityFor(n); }

    // Index of the first element equal to value, or -1.
    int Find(const T& value) const {
        for (int i = 0; i < count; ++i)
            if (data[i] == value) return i;
        return -1;
    }

private:
    static void MoveOne(T* to, T* from) {
        if (std::is_trivially_copyable<T>::value) {
            std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof(T));
        } else {
            ::new (static_cast<void*>(to)) T(*from);
            Destruct(from);
        }
    }

    static void CopyConstructRange(T* to, const T* from, int n) {
        if (n <= 0) return;
        if (std::is_trivially_copyable<T>::value) {
            std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof(T) * size_t(n));
        } else {
            for (int i = 0; i < n; ++i) ::new (static_cast<void*>(to + i)) T(from[i]);
        }
    }

    // 64-bit throughout, so no request or step can wrap an int.
    int CapacityFor(long long n) const {
        const long long most = MaxCount();
        if (n > most) return -1;
        if (capacity >= n) return capacity;
        long long c;
        if (growStep > 0) {
            long long k = (n - capacity + growStep - 1) / growStep;
            if (k < 1) k = 1;
            c = capacity + k * growStep;
        } else {
            c = capacity > 0 ? capacity : 1;
            while (c < n) c *= 2;
        }
        return int(c < most ? c : most);
    }

    bool Grow(long long needed) {
        int newCapacity = CapacityFor(needed);
        if (newCapacity < 0) return false;
        return newCapacity <= capacity || Reallocate(newCapacity);
    }

    bool Reallocate(int newCapacity) {
        T* block = static_cast<T*>(std::malloc(sizeof(T) * size_t(newCapacity)));
        if (!block) return false;
        if (data) {
            for (int i = 0; i < count; ++i) MoveOne(block + i, data + i);
            std::free(data);
        }
        data = block;
        capacity = newCapacity;
        return true;
    }
};

}  // namespace Nox
