// The renderer's queue: adding commands, groups, and running them in order.
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// ANDs every channel together, so a single bit missing anywhere shows: one channel of 254 clears
// bit 0 and the result is no longer 255.
bool allOpaqueWhite(const V2F_C4B_T2F* vertices, size_t count) {
    unsigned all = 255;
    for (size_t i = 0; i < count; ++i) {
        const Color4B& c = vertices[i].color;
        all &= c.r & c.g & c.b & c.a;
    }
    return all == 255;
}

// The same test on four colours at once, each taken as a 32-bit word. All bits must be set, so
// byte order does not matter.
bool quadOpaqueWhite(const V2F_C4B_T2F quad[4]) {
    uint32_t colours[4];
    for (int k = 0; k < 4; ++k)
        std::memcpy(&colours[k], &quad[k].color, sizeof colours[k]);
    return (colours[0] & colours[1] & colours[2] & colours[3]) == 0xFFFFFFFFu;
}
} // namespace

// Built on first use, so a renderer can register itself whatever the order of static
// initialisation.
std::vector<Renderer*>& Renderer::liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

// Empties the frame for reuse while keeping its queue vectors. Releases the program references
// taken for each triangles command and the owners retained by passes. Queue 0 is the root, so the
// count goes back to 1, not 0.
void Renderer::Frame::clear() {
    for (size_t q = 0; q < queueCount; ++q)
        queues[q].clear();
    queueCount = 1;
    for (TrianglesData& t : triangles)
        t.program->release();
    triangles.clear();
    for (Pass& pass : passes)
        safeRelease(pass.owner);
    passes.clear();
    vertices.clear();
    indices.clear();
    functions.clear();
}

Renderer::Renderer() {
    for (Frame& frame : _frames)
        frame.queues.resize(1);
    // Each target is allocated separately, so the raw _target pointer stays valid when the vector
    // grows.
    _targets.push_back(std::make_unique<Target>());
    _target = _targets[0].get();
    _target->fbo = _defaultFramebuffer;
    liveRenderers().push_back(this);
}

// Checks the geometry, then copies it into the recording frame, so the caller's arrays are free
// again on return. Empty input is skipped silently; only a missing program is logged.
void Renderer::addTriangles(float globalZ, GLuint textureId, GLProgram* program, const BlendFunc& blend,
                            const V2F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                            size_t indexCount) {
    if (!program || !vertices || !indices || vertexCount == 0 || indexCount == 0) {
        if (!program)
            log("Renderer: triangles without a program skipped");
        return;
    }
    if (vertexCount > kMaxVerticesPerCommand || indexCount % 3 != 0) {
        log("Renderer: %zu vertices / %zu indices do not make 16-bit triangles; skipped", vertexCount,
            indexCount);
        return;
    }
    // The range is not empty, as indexCount 0 was turned away above. With 4 vertices the highest
    // index allowed is 3.
    uint16_t highest = *std::max_element(indices, indices + indexCount);
    if (highest >= vertexCount) {
        log("Renderer: index %u is past the %zu vertices; skipped", static_cast<unsigned>(highest),
            vertexCount);
        return;
    }
    appendTriangles(globalZ, textureId, program, blend, vertices, vertexCount, indices, indexCount);
}

// Quads store vertices only. Their six indices apiece follow a fixed pattern and are written when
// the batch needs them, so indexCount grows here while frame.indices does not.
void Renderer::addQuad(float globalZ, GLuint textureId, GLProgram* program, const BlendFunc& blend,
                       const V2F_C4B_T2F quad[4]) {
    if (!program || !quad) {
        log("Renderer: quad without a program skipped");
        return;
    }
    Frame& frame = _frames[_recording];
    std::vector<Command>& queue = currentQueue();
    const bool white = quadOpaqueWhite(quad);
    if (TrianglesData* last = joinable(queue, globalZ, textureId, program, blend, 4)) {
        if (last->quads) {
            frame.vertices.append(quad, 4);
            last->vertexCount += 4;
            last->indexCount += 6;
            last->opaqueWhite = last->opaqueWhite && white;
            return;
        }
    }
    // The command outlives this call, so it holds a reference until Frame::clear. Joined quads
    // need none of their own.
    program->retain();
    // Recorded before the vertices are appended, so that size() is still the position of the first
    // one.
    recordTriangles(queue, globalZ,
                    {textureId, program, blend, static_cast<uint32_t>(frame.vertices.size()), 4,
                     static_cast<uint32_t>(frame.indices.size()), 6, white, true});
    frame.vertices.append(quad, 4);
}

// Triangles of the same state right after those of the command before (a sprite stamped again and again)
// join that command: the same draw, without a command each.
Renderer::TrianglesData* Renderer::joinable(const std::vector<Command>& queue, float globalZ,
                                            GLuint textureId, GLProgram* program, const BlendFunc& blend,
                                            size_t vertexCount) {
    if (queue.empty() || queue.back().kind != CommandKind::Triangles || queue.back().z != globalZ)
        return nullptr;
    Frame& frame = _frames[_recording];
    TrianglesData& last = frame.triangles[queue.back().index];
    // Besides equal state, the new vertices must directly follow the last command's. Commands
    // recorded in another queue in between would break that run, as all queues share one vertex
    // array. The count must also stay within the limit for one command.
    if (last.texture == textureId && last.program == program && last.blend == blend &&
        last.firstVertex + last.vertexCount == frame.vertices.size() &&
        last.vertexCount + vertexCount <= kMaxVerticesPerCommand)
        return &last;
    return nullptr;
}

// Adding to frame.triangles may move its elements, so a pointer obtained from joinable must not be
// used after this.
void Renderer::recordTriangles(std::vector<Command>& queue, float globalZ, const TrianglesData& data) {
    Frame& frame = _frames[_recording];
    queue.push_back({globalZ, CommandKind::Triangles, static_cast<uint32_t>(frame.triangles.size())});
    frame.triangles.push_back(data);
}

void Renderer::appendTriangles(float globalZ, GLuint textureId, GLProgram* program, const BlendFunc& blend,
                               const V2F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                               size_t indexCount) {
    Frame& frame = _frames[_recording];
    std::vector<Command>& queue = currentQueue();
    const bool white = allOpaqueWhite(vertices, vertexCount);
    TrianglesData* last = joinable(queue, globalZ, textureId, program, blend, vertexCount);
    // The indices have to be contiguous as well, and a quads command is ruled out because it has
    // no stored indices to extend.
    if (last && !last->quads && last->firstIndex + last->indexCount == frame.indices.size()) {
        // Stored indices count from the command's own first vertex. Joining a command that has 8
        // vertices turns an incoming index 2 into 10.
        const uint32_t base = last->vertexCount;
        frame.vertices.append(vertices, vertexCount);
        uint16_t* joined = frame.indices.grow(indexCount);
        for (size_t i = 0; i < indexCount; ++i)
            joined[i] = static_cast<uint16_t>(base + indices[i]);
        last->vertexCount += static_cast<uint32_t>(vertexCount);
        last->indexCount += static_cast<uint32_t>(indexCount);
        last->opaqueWhite = last->opaqueWhite && white;
        return;
    }
    program->retain();
    recordTriangles(queue, globalZ,
                    {textureId, program, blend, static_cast<uint32_t>(frame.vertices.size()),
                     static_cast<uint32_t>(vertexCount), static_cast<uint32_t>(frame.indices.size()),
                     static_cast<uint32_t>(indexCount), white, false});
    frame.vertices.append(vertices, vertexCount);
    frame.indices.append(indices, indexCount);
}

void Renderer::addCustom(float globalZ, std::function<void()> fn) {
    addFunction(globalZ, CommandKind::Custom, std::move(fn));
}

// Unlike after a custom command, the known GL state is not forgotten afterwards, so fn must leave
// the renderer's record of it correct.
void Renderer::addStateCommand(float globalZ, std::function<void()> fn) {
    addFunction(globalZ, CommandKind::State, std::move(fn));
}

void Renderer::addFunction(float globalZ, CommandKind kind, std::function<void()> fn) {
    if (!fn)
        return;
    Frame& frame = _frames[_recording];
    currentQueue().push_back({globalZ, kind, static_cast<uint32_t>(frame.functions.size())});
    frame.functions.push_back(std::move(fn));
}

// Returns an index rather than a reference, because the resize may move the queues. Vectors left
// from earlier frames are used again before new ones are added.
uint32_t Renderer::newQueue() {
    Frame& frame = _frames[_recording];
    const uint32_t queue = static_cast<uint32_t>(frame.queueCount++);
    if (frame.queues.size() < frame.queueCount)
        frame.queues.resize(frame.queueCount);
    return queue;
}

void Renderer::pushGroup(float globalZ) {
    // Taken before currentQueue() is called, since newQueue may move the queues and leave a
    // reference to one dangling.
    const uint32_t queue = newQueue();
    currentQueue().push_back({globalZ, CommandKind::Group, queue});
    // The -1 marks a plain group; passes store their index here instead, and endFramebufferPass
    // tells them apart by the sign.
    _openGroups.push_back({queue, globalZ, -1});
}

void Renderer::beginFramebufferPass(float globalZ, GLuint fbo, int width, int height, Ref* owner) {
    Frame& frame = _frames[_recording];
    const uint32_t queue = newQueue();
    const int32_t pass = static_cast<int32_t>(frame.passes.size());
    if (owner)
        owner->retain();
    // The pass starts as opening its target but not closing it; endFramebufferPass sets closes
    // later. The owner's reference is given back in Frame::clear.
    frame.passes.push_back({fbo, width, height, owner, queue, true, false});
    currentQueue().push_back({globalZ, CommandKind::Pass, static_cast<uint32_t>(pass)});
    _openGroups.push_back({queue, globalZ, pass});
}

void Renderer::endFramebufferPass() {
    if (_openGroups.empty() || _openGroups.back().pass < 0) {
        log("Renderer: endFramebufferPass without an open pass ignored");
        return;
    }
    _frames[_recording].passes[static_cast<size_t>(_openGroups.back().pass)].closes = true;
    _openGroups.pop_back();
}

void Renderer::popGroup() {
    if (_openGroups.empty()) {
        log("Renderer: popGroup without an open group ignored");
        return;
    }
    _openGroups.pop_back();
}

void Renderer::render() {
    if (_rendering) {
        log("Renderer: render() from inside a render ignored");
        return;
    }
    Frame& frame = _frames[_recording];
    // Switched before anything runs, so commands added by callbacks land in the other frame and
    // wait for the next render, leaving the arrays being walked alone.
    _recording = 1 - _recording;
    // Open groups go on in the fresh queue, at the same places; an open pass keeps its target pushed.
    _reopenGroups.clear();
    // The swap empties _openGroups, which pushGroup and beginFramebufferPass fill again while the
    // old list is walked.
    _reopenGroups.swap(_openGroups);
    for (const OpenGroup& group : _reopenGroups) {
        if (group.pass < 0) {
            pushGroup(group.z);
            continue;
        }
        const Pass& open = frame.passes[static_cast<size_t>(group.pass)];
        // No owner is passed, as the pushed target already retains it. With opens cleared, a pass
        // spanning two renders is pushed by the first and popped by the second, once each.
        beginFramebufferPass(group.z, open.fbo, open.width, open.height, nullptr);
        _frames[_recording].passes.back().opens = false;
    }

    // Another renderer's lazy end lands before anything of this one.
    for (Renderer* other : liveRenderers()) {
        if (other != this && other->holdsDeferredBatch())
            other->landOutsideRender();
    }
    _rendering = true;
    _drawCalls = 0;
    _drawnVertices = 0;
    // The fixed state is set when something first needs GL, so that a render that only adds to the pending
    // batch (a stamp into a canvas) makes no GL call at all.
    _executionBegun = false;
    _executionDepth = _targetDepth;
    for (size_t q = 0; q < frame.queueCount; ++q) {
        std::vector<Command>& queue = frame.queues[q];
        auto byZ = [](const Command& a, const Command& b) { return a.z < b.z; };
        // Only z is compared and the sort is stable, so equal z keeps the order of adding: z
        // values 0, 1, 0 run as first, third, second. Queues already in order skip the sort.
        if (!std::is_sorted(queue.begin(), queue.end(), byZ))
            std::stable_sort(queue.begin(), queue.end(), byZ);
    }
    executeQueue(frame, 0);
    // The lazy end: a batch into a frame buffer object may be joined by the next render's passes.
    if (_batchFramebuffer == _defaultFramebuffer || _target->scissor.isActive())
        flush();
    if (_executionBegun && _activeUnit != 0) {
        glActiveTexture(GL_TEXTURE0);
        _activeUnit = 0;
    }
    // Comes after execution, since it releases programs and owners that the commands refer to.
    frame.clear();
    _rendering = false;
}

// Walks the queue in sorted order and descends into a group or pass where its command stands, so
// nested content is ordered only among itself and counts as one item outside.
void Renderer::executeQueue(Frame& frame, uint32_t queue) {
    for (const Command& command : frame.queues[queue]) {
        switch (command.kind) {
        case CommandKind::Triangles:
            batch(frame, frame.triangles[command.index]);
            break;
        case CommandKind::Group:
            executeQueue(frame, command.index);
            break;
        case CommandKind::State:
            ensureExecution();
            // Triangles batched so far have to be drawn before the function changes the state they
            // rely on.
            flush();
            frame.functions[command.index]();
            break;
        case CommandKind::Pass: {
            const Pass& pass = frame.passes[command.index];
            if (pass.opens) {
                pushFramebuffer(pass.fbo, pass.width, pass.height);
                // Done after the push, so that the owner is attached to the pass's target and not
                // to the one beneath it.
                assignRetained(_target->owner, pass.owner);
            }
            // Runs even when the pass neither opens nor closes here, as happens when it stays open
            // across several renders.
            executeQueue(frame, pass.queue);
            if (pass.closes)
                popFramebuffer();
            break;
        }
        case CommandKind::Custom:
            ensureExecution();
            flush();
            // Code written against plain GL expects unit 0 to be the active one.
            if (_activeUnit != 0)
                glActiveTexture(GL_TEXTURE0);
            frame.functions[command.index]();
            // The function may have changed any GL state, so nothing remembered from before it can
            // be relied on.
            forgetGlState();
            break;
        }
    }
}

// Adds a command's triangles to the pending batch, drawing that batch first if the state differs
// or the vertices would not fit. Commands that follow each other with the same state thus share a
// draw even when they come from different queues.
void Renderer::batch(const Frame& frame, const TrianglesData& t) {
    if (!_batchVertices.empty()) {
        const Target& target = *_target;
        // Differing projection ids do not settle the matter: the matrices are then compared, so
        // setting an equal projection again does not split the batch.
        const bool sameState =
            t.texture == _batchTexture && t.program == _batchProgram && t.blend == _batchBlend &&
            target.fbo == _batchFramebuffer &&
            std::memcmp(target.viewport, _batchViewport, sizeof _batchViewport) == 0 &&
            (projectionId() == _batchProjectionId ||
             std::memcmp(getProjection().m, _batchProjection.m, sizeof _batchProjection.m) == 0);
        if (!sameState || _batchVertices.size() + t.vertexCount > kMaxVerticesPerCommand)
            flush();
    }
    if (_batchVertices.empty())
        startBatch(t);
    // A batch made only of quads carries no indices. The first command with its own needs them for
    // the quads already there, and this must precede the append below because the quads are
    // counted from the vertices. After two quads, 12 indices are written and base is 8.
    if (!t.quads && _batchQuads)
        indexBatchQuads();
    // Read before the append, so it is the position of the command's first vertex in the batch.
    const uint16_t base = static_cast<uint16_t>(_batchVertices.size());
    _batchVertices.append(frame.vertices.data() + t.firstVertex, t.vertexCount);
    _batchOpaqueWhite = _batchOpaqueWhite && t.opaqueWhite;
    if (t.quads) {
        // In a batch that is already indexed the quads need explicit indices too: 8 vertices make
        // 2 quads and 12 indices.
        if (!_batchQuads)
            writeQuadIndices(_batchIndices.grow(t.indexCount), t.vertexCount / 4, base);
        return;
    }
    const uint16_t* source = frame.indices.data() + t.firstIndex;
    // Shifts indices relative to the command to positions in the batch. The vertex limit checked
    // above keeps the sums within 16 bits.
    uint16_t* target = _batchIndices.grow(t.indexCount);
    for (uint32_t i = 0; i < t.indexCount; ++i)
        target[i] = static_cast<uint16_t>(source[i] + base);
}

void Renderer::indexBatchQuads() {
    const size_t quads = _batchVertices.size() / 4;
    writeQuadIndices(_batchIndices.grow(quads * 6), quads, 0);
    _batchQuads = false;
}

// Splits each quad into two triangles that share the corners first and first + 2. With first at 4
// the output is 4, 5, 6, 6, 7, 4. The caller provides room for six indices per quad.
void Renderer::writeQuadIndices(uint16_t* out, size_t quads, size_t firstVertex) {
    for (size_t q = 0; q < quads; ++q, out += 6) {
        const auto first = static_cast<uint16_t>(firstVertex + q * 4);
        out[0] = first;
        out[1] = static_cast<uint16_t>(first + 1);
        out[2] = out[3] = static_cast<uint16_t>(first + 2);
        out[4] = static_cast<uint16_t>(first + 3);
        out[5] = first;
    }
}

} // namespace engine
