/*
 * Moves and draws keyframed particles. Particle::Simulate advances the clock, samples the tracks
 * that hold keys and then integrates motion; Render composes the placement and hands it to the
 * virtual Draw. Spark adds a tail: its Draw records where the particle has been, and its Simulate
 * ages those nodes. Negative time stands for the start delay. Initialize comes first, then Start
 * or Reset, and only then the motion fields and easing functions, since a reset wipes them.
 */
#include "effects/particle.h"

#include <cmath>

#include "graphics/camera.h"
#include "graphics/color_bytes.h"
#include "graphics/renderer.h"

Particle::Particle()
    : fade(0.0f),
      frame(0.0f),
      drag(0.0f),
      time(0.0f),
      lifetime(0.0f),
      param(0.0f),
      id(0),
      showDelay(false),
      immortal(false) {}

void Particle::Initialize(VertexBuffer* vb) {
    sprite.SetVertexBuffer(vb);
    sprite.SetShader(1);
    sprite.SetOrigin(Vector2(0.5f, 0.5f));
    time = lifetime = param = 0.0f;
    acc = Vector3();
    drag = 0.0f;
    showDelay = immortal = false;
    posFunc.InitLinear();
    colorFunc.InitLinear();
    angleFunc.InitLinear();
    scaleFunc.InitLinear();
    transform.SetIdentity();
    rotation.SetIdentity();
    ReserveKeys(kReservedKeys);
}

void Particle::ReserveKeys(int n) {
    posKeys.EnsureCapacity(n);
    velKeys.EnsureCapacity(n);
    colorKeys.EnsureCapacity(n);
    angleKeys.EnsureCapacity(n);
    scaleKeys.EnsureCapacity(n);
    fadeKeys.EnsureCapacity(n);
    frameKeys.EnsureCapacity(n);
}

// Leaves the key tracks, id and lifetime alone, so a reused particle needs ClearControls before
// new keys. Fade drops to 0: without fade keys or a fade set afterwards, it draws at opacity 0.
void Particle::ResetParticle() {
    active = false;
    time = param = 0.0f;
    showDelay = immortal = false;
    pos = vel = acc = color = angle = angVel = Vector3();
    scale = Vector3(1.0f, 1.0f, 1.0f);
    fade = frame = drag = 0.0f;
    posFunc.InitLinear();
    colorFunc.InitLinear();
    angleFunc.InitLinear();
    scaleFunc.InitLinear();
    transform.SetIdentity();
    rotation.SetIdentity();
}

void Particle::Reset() { ResetParticle(); }

void Particle::Start(float life, float delay) {
    Reset();
    time = -delay;
    lifetime = life;
    active = true;
}

void Particle::ClearControls() {
    posKeys.RemoveAll();
    velKeys.RemoveAll();
    colorKeys.RemoveAll();
    angleKeys.RemoveAll();
    scaleKeys.RemoveAll();
    fadeKeys.RemoveAll();
    frameKeys.RemoveAll();
}

void Particle::AddColor(float t, int argb) {
    unsigned c = unsigned(argb);
    colorKeys.Push(V3{t, Vector3(float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                                 float(c & 0xFF) / 255.0f)});
}

void Particle::SetPath(const TBezier<Vector3>& curve, float step) {
    posKeys.RemoveAll();
    if (!(step > 0.0f)) return;
    TBezier<Vector3> c(curve);
    Vector3 p;
    for (float t = 0.0f; t < 1.0f; t += step) {
        c.Interpolate(t, p);
        posKeys.Push(V3{t, p});
    }
    c.Interpolate(1.0f, p);
    // Added apart so the path ends at exactly 1 whatever the step. A step of 0.25 gives five keys,
    // one more than Initialize reserves.
    posKeys.Push(V3{1.0f, p});
}

namespace {

// Needs at least one key, in rising time. Before the first key its value holds; past the last, the
// final segment is extended: value 0 at t = 0 and 1 at t = 0.5 give 2 at x = 1.
template <typename Key, typename Value>
Value SampleKeys(const Nox::Array<Key>& keys, float x) {
    Value result = keys[0].value;
    const int n = keys.Count();
    for (int i = 0; i + 1 < n; ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        if (!(a.t <= x)) continue;
        if (i + 1 == n - 1 || b.t >= x) {
            float span = b.t - a.t;
            // Two keys at one time: jump to the later one instead of 0/0.
            if (!(span > 0.0f)) return b.value;
            float w = (x - a.t) / span;
            return a.value + (b.value - a.value) * w;
        }
        result = b.value;
    }
    return result;
}

}  // namespace

Vector3 Particle::Sample(const Nox::Array<V3>& keys, float x) { return SampleKeys<V3, Vector3>(keys, x); }

float Particle::Sample(const Nox::Array<V1>& keys, float x) { return SampleKeys<V1, float>(keys, x); }

void Particle::Simulate(float dt) {
    if (!active) return;
    time += dt;
    // Clearing active doesn't end the step, so the particle still takes its final pose. A lifetime
    // of about 0 ends even an immortal one.
    if (std::fabs(lifetime) < 1.1920929e-7f || (time >= lifetime && !immortal)) active = false;
    if (time < 0.0f && !showDelay) return;

    float p = lifetime != 0.0f ? time / lifetime : 1.0f;
    param = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
    // A NaN slips through both clamps, as its comparisons are false; it counts as the end of life.
    if (!(param == param)) param = 1.0f;

    // A track replaces its field in each step, so the integration below adds just one step's
    // motion to a keyed pos.
    if (posKeys.Count()) pos = Sample(posKeys, posFunc.Interpolate(param));
    if (velKeys.Count()) vel = Sample(velKeys, param);
    if (colorKeys.Count()) color = Sample(colorKeys, colorFunc.Interpolate(param));
    if (angleKeys.Count()) angle = Sample(angleKeys, angleFunc.Interpolate(param));
    if (scaleKeys.Count()) scale = Sample(scaleKeys, scaleFunc.Interpolate(param));
    if (fadeKeys.Count()) fade = Sample(fadeKeys, param);
    if (frameKeys.Count()) frame = Sample(frameKeys, param);

    Vector3 a = acc - drag * vel;
    // Uses the old velocity, so it has to precede the change of vel. From rest with a = 10 and dt
    // = 0.1, pos gains 0.05 and vel becomes 1.
    pos += vel * dt + a * (dt * dt * 0.5f);
    vel += a * dt;
    angle += angVel * dt;
}

namespace {

unsigned ChannelByte(float c) { return unsigned(int(c * 255.0f)) & 0xFF; }

}  // namespace

void Particle::Render(Renderer& r) {
    if (!active || (time < 0.0f && !showDelay)) return;
    Nox::Transform world = rotation;
    world.Rotate(Vector3(1.0f, 0.0f, 0.0f), angle.x);
    world.Rotate(Vector3(0.0f, 1.0f, 0.0f), angle.y);
    world.Rotate(Vector3(0.0f, 0.0f, 1.0f), angle.z);
    world.SetPos(pos);
    transform.TransformTransform(world);
    unsigned colour = 0xFF000000u | ChannelByte(color.x) << 16 | ChannelByte(color.y) << 8 | ChannelByte(color.z);
    Draw(world, scale, fade, int(frame), colour, r);
}

void Particle::Draw(const Nox::Transform& world, const Vector3& s, float opacity, int f, unsigned int colour,
                    Renderer& r) {
    sprite.SetTransform(world);
    sprite.SetOpacity(opacity);
    sprite.SetScale(Vector2(s.x, s.y));
    sprite.SetFrame(f);
    sprite.SetColor(colour);
    sprite.Render(r);
}

// Spark

Spark::Spark()
    : camera(nullptr), tailVertexCount(0), spacing(8.0f), maxNodes(8), head(0), nodeLife(0.0f) {}

void Spark::Initialize(VertexBuffer* vb) {
    Particle::Initialize(vb);
    tailMap.Release();
    nodes.RemoveAll();
    nodes.EnsureCapacity(64);
    // Wipes the camera, so SetCameraRef has to follow Initialize; without a camera DrawTail draws
    // nothing.
    camera = nullptr;
    tailVertexCount = 0;
}

void Spark::Reset() {
    ResetParticle();
    nodes.RemoveAll();
    head = 0;
    tailVertexCount = 0;
}

void Spark::SetTailParams(float s, int m, float life) {
    spacing = s;
    maxNodes = m;
    nodeLife = life;
}

void Spark::Simulate(float dt) {
    Particle::Simulate(dt);
    for (int i = 0; i < nodes.Count(); ++i) {
        nodes[i].age += dt;
        // Particle::Simulate may have just ended the spark; a node younger than nodeLife keeps it
        // active so the tail can go on fading.
        if (nodes[i].age < nodeLife) active = true;
    }
}

// nodes is a ring with head at the newest. With spacing 8, a move of 5 adds nothing; a move of 9
// adds a node and sets the previous one's length to 9. Once full, head steps round and overwrites
// the oldest.
void Spark::AddNode(const Vector3& p) {
    float d = nodes.Count() ? Distance(p, nodes[head].pos) : spacing + 1.0f;
    if (d < spacing) return;
    if (nodes.Count()) nodes[head].length = d;
    if (nodes.Count() < maxNodes) {
        nodes.Push(Node{p, d, 0.0f});
        head = nodes.Count() - 1;
        return;
    }
    if (nodes.Count() == 0) return;  // maxNodes 0 or less keeps no tail
    head = (head + 1) % nodes.Count();
    nodes[head] = Node{p, d, 0.0f};
}

void Spark::DrawTail(const Vector3& p, const Vector3& s, Renderer& r) {
    const int n = nodes.Count();
    VertexBuffer* vb = sprite.GetVertexBuffer();
    if (n < 2 || !vb || !camera) return;
    const int needed = (n + 1) * 2;
    if (!tailMap.IsValid() || tailVertexCount < needed) {
        if (tailVertexCount < needed) tailVertexCount = needed;
        tailMap = vb->CreateMap(tailVertexCount);
    }
    if (!tailMap.IsValid()) return;

    float total = 0.0f;
    for (int i = 0; i < n; ++i) total += nodes[i].length;
    const Vector3 eye = camera->GetPos();
    const float h = s.y * float(tailAnim.height) * 0.5f;
    // Gives 0 until the ring wraps, as head is then n - 1.
    const int oldest = (head + 1) % n;
    VertexIterator<Sprite::Vertex> out = tailMap.Iterate<Sprite::Vertex>(0, 2 * n);
    if (!out.IsValid()) return;
    float run = 0.0f;
    // Mirrors the second node through the oldest, so the first vertex pair gets the direction of
    // the first segment.
    Vector3 prev = nodes[oldest].pos * 2.0f - nodes[(oldest + 1) % n].pos;
    for (int k = 0; k < n; ++k) {
        const Node& node = nodes[(oldest + k) % n];
        const Vector3 next = k == n - 1 ? p : nodes[(oldest + k + 1) % n].pos;
        // Perpendicular to both the tail and the line of sight, so the strip faces the camera. h
        // is half its width.
        const Vector3 side = Normalized(Cross(next - prev, node.pos - eye)) * h;
        float alpha = 0.0f;
        if (nodeLife >= 0.001f) alpha = 1.0f - node.age / nodeLife;
        const uint32_t c = VertexColor(0xFFFFFF, alpha);
        // The texture runs by distance, not by node count: lengths 8, 8 and 8 give 0, 1/3 and 2/3
        // of du.
        const float u = tailAnim.u + (total > 0.0f ? run / total : 0.0f) * tailAnim.du;
        SetColorVertex(out[2 * k], node.pos - side, c, u, tailAnim.v);
        SetColorVertex(out[2 * k + 1], node.pos + side, c, u, tailAnim.v + tailAnim.dv);
        run += node.length;
        prev = node.pos;
    }
    r.SetVertexBuffer(vb);
    r.SetTexture(0, tailAnim.texture);
    r.SetShader(sprite.GetShader());
    r.AddStrip(tailMap.start, 2 * n - 2);
}

void Spark::Draw(const Nox::Transform& world, const Vector3& s, float opacity, int f, unsigned int colour,
                 Renderer& r) {
    const Vector3 p = world.GetPos();
    // Nodes are recorded here, not in Simulate, so an undrawn spark grows no tail. The tail is
    // drawn before the sprite, and opacity reaches the sprite alone.
    AddNode(p);
    DrawTail(p, s, r);
    Particle::Draw(world, s, opacity, f, colour, r);
}
