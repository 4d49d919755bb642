// EffectList<T>: a fixed pool of effects of one kind, itself an effect.
//
// The owner fills the pool once (Push) and starts an effect by taking the
// first inactive object; an object goes back to the pool by clearing its
// `active` flag. Drawing orders the active objects by `drawKey` (highest
// first, equal keys in index order) through an intrusive list, so a frame
// allocates nothing, and draws them pass by pass: every object's pass 0
// before any object's pass 1, at most ten passes.
#pragma once

#include "foundation/array.h"
#include "graphics/effect.h"

// A link of an intrusive circular doubly linked list. An unlinked link points
// to itself both ways, so unlinking twice is harmless. `owner` is the object
// the link lives in (null for a list head).
template <typename T>
struct InterLink {
    InterLink* prev;
    InterLink* next;
    T* owner;

    explicit InterLink(T* o = nullptr) : prev(this), next(this), owner(o) {}
    // A copy lives in another object and in no list.
    InterLink(const InterLink&) = delete;
    InterLink& operator=(const InterLink&) = delete;
    ~InterLink() { Unlink(); }

    bool IsLinked() const { return next != this; }
    void Unlink() {
        prev->next = next;
        next->prev = prev;
        prev = next = this;
    }
    // Puts this link before `at` (which is in a list or is a list head).
    void LinkBefore(InterLink* at) {
        Unlink();
        prev = at->prev;
        next = at;
        at->prev->next = this;
        at->prev = this;
    }
};

// A list of T threaded through the member `Link` of each T.
template <typename T, InterLink<T> T::*Link>
class InterLinkList {
public:
    InterLinkList() {}
    // Lists hold addresses; a copied list starts empty.
    InterLinkList(const InterLinkList&) {}
    InterLinkList& operator=(const InterLinkList&) {
        UnlinkAll();
        return *this;
    }
    ~InterLinkList() { UnlinkAll(); }

    bool IsEmpty() const { return head.next == &head; }
    T* First() const { return head.next == &head ? nullptr : head.next->owner; }
    T* Last() const { return head.prev == &head ? nullptr : head.prev->owner; }
    T* Next(const T* t) const {
        const InterLink<T>* l = &(t->*Link);
        return l->next == &head ? nullptr : l->next->owner;
    }

    void PushBack(T* t) { (t->*Link).LinkBefore(&head); }
    void InsertBefore(T* at, T* t) { (t->*Link).LinkBefore(&(at->*Link)); }
    static void Unlink(T* t) { (t->*Link).Unlink(); }
    static bool IsLinked(const T* t) { return (t->*Link).IsLinked(); }

    void UnlinkAll() {
        while (head.next != &head) head.next->Unlink();
    }

    int Count() const {
        int n = 0;
        for (const InterLink<T>* l = head.next; l != &head; l = l->next) ++n;
        return n;
    }

private:
    mutable InterLink<T> head;
};

template <typename T>
class EffectList : public Effect {
public:
    // The effect by value, followed by its draw-list link.
    struct Object {
        T item;
        InterLink<Object> link;

        Object() : item(), link(this) {}
        Object(const Object& o) : item(o.item), link(this) {}
        Object& operator=(const Object& o) {
            item = o.item;
            return *this;
        }
        // The link's own destructor unlinks it.
    };

    static const int MAX_PASSES = 10;

    Nox::Array<Object> objects;
    InterLinkList<Object, &Object::link> drawList;

    EffectList() {}
    EffectList(const EffectList& other) : Effect(other), objects(other.objects) { CopyOrder(other); }
    EffectList& operator=(const EffectList& other) {
        if (this == &other) return *this;
        Effect::operator=(other);
        drawList.UnlinkAll();
        objects = other.objects;
        CopyOrder(other);
        return *this;
    }
    ~EffectList() override {
        drawList.UnlinkAll();
        objects.Purge();
    }

    int Count() const { return objects.Count(); }
    T& operator[](int i) { return objects[i].item; }
    const T& operator[](int i) const { return objects[i].item; }

    // Appends n objects keyed by their index; the old objects keep theirs.
    void Push(int n) {
        drawList.UnlinkAll();
        if (n <= 0) return;
        objects.EnsureCapacity(objects.Count() + n);
        for (int i = 0; i < n; ++i) AppendOne();
    }
    void Push() {
        drawList.UnlinkAll();
        AppendOne();
    }
    void RemoveAll() {
        drawList.UnlinkAll();
        objects.RemoveAll();
    }

    // The first object an owner may start, or null when all are busy.
    T* FirstInactive() {
        for (int i = 0; i < objects.Count(); ++i)
            if (!objects[i].item.active) return &objects[i].item;
        return nullptr;
    }
    int CountActive() const {
        int n = 0;
        for (int i = 0; i < objects.Count(); ++i)
            if (objects[i].item.active) ++n;
        return n;
    }

    void Simulate(float dt) override {
        for (int i = 0; i < objects.Count(); ++i)
            if (objects[i].item.active) objects[i].item.Simulate(dt);
    }
    void Frame() override {
        for (int i = 0; i < objects.Count(); ++i)
            if (objects[i].item.active) objects[i].item.Frame();
    }

    void Render(Renderer& r) override {
        if (objects.Count() == 0) return;
        SortActive();
        for (int pass = 0; pass < MAX_PASSES && !drawList.IsEmpty(); ++pass) {
            Object* o = drawList.First();
            while (o) {
                Object* next = drawList.Next(o);
                if (o->item.RenderPass(pass, r) == 1) drawList.Unlink(o);
                o = next;
            }
        }
    }

private:
    void AppendOne() {
        objects.Push();
        objects.Last().item.drawKey = float(objects.Count() - 1);
    }

    // Descending keys; an object goes before the first one with a strictly
    // smaller key, so equal keys keep index order.
    void SortActive() {
        drawList.UnlinkAll();
        for (int i = 0; i < objects.Count(); ++i) {
            Object* o = &objects[i];
            if (!o->item.active) continue;
            Object* at = drawList.First();
            while (at && !(at->item.drawKey < o->item.drawKey)) at = drawList.Next(at);
            if (at) drawList.InsertBefore(at, o);
            else drawList.PushBack(o);
        }
    }

    void CopyOrder(const EffectList& other) {
        for (Object* o = other.drawList.First(); o; o = other.drawList.Next(o)) {
            int index = int(o - other.objects.data);
            drawList.PushBack(&objects[index]);
        }
    }
};
