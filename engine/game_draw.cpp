// Drawing a frame: backgrounds, then entities and tile layers by depth,
// through each view in turn, then the overlay.
#include "engine/game.h"

#include <algorithm>
#include <cmath>

namespace bh {

void Game::drawFrame() {
    prepareImagesAhead();
    drawer_.beginFrame(trace.out && trace.texts);
    drawer->beginFrame(current_.clearColor);
    refreshActive();
    if (current_.views.empty()) {
        // One view fills the whole screen, whatever its port says.
        View whole = current_.view;
        whole.portX = whole.portY = 0;
        whole.portW = kScreenWidth;
        whole.portH = kScreenHeight;
        drawWorld(whole, 0);
    }
    for (size_t i = 0; i < current_.views.size(); ++i) drawWorld(current_.views[i], (int)i);

    DrawSpace space;
    space.overlayW = current_.overlayW;
    space.overlayH = current_.overlayH;
    space.world = false;
    drawer->setSpace(space);
    drawer_.setOverlayPhase(true);
    drawer_.resetState();
    std::vector<Entity*> list = active;
    for (Entity* e : list)
        if (!e->dead && !e->isSuspended && e->visible) e->onDrawOverlay(drawer_);
    drawer->endFrame();
}

// The backgrounds, the entities and the tile layers, through one view into
// its port.
void Game::drawWorld(const View& v, int index) {
    DrawSpace space;
    space.world = true;
    space.viewX = v.x;
    space.viewY = v.y;
    space.viewW = v.w;
    space.viewH = v.h;
    space.viewAngle = v.angle;
    space.overlayW = current_.overlayW;
    space.overlayH = current_.overlayH;
    space.portX = v.portX;
    space.portY = v.portY;
    space.portW = v.portW;
    space.portH = v.portH;
    space.viewIndex = index;
    drawer->setSpace(space);
    drawer_.setOverlayPhase(false);
    drawer_.resetState();

    // Where nothing drawn is kept, the layers (pictures only, no state) are
    // left out: most of a headless frame's drawing is looking at tiles.
    const bool layersSeen = !drawer->keepsNothing();
    std::vector<LayerCopy> layers;
    for (const BackgroundLayer& b : current_.backgrounds) {
        if (!layersSeen) break;
        if (!b.visible || b.sprite == kNoSprite) continue;
        const SpriteInfo& s = assets.info(b.sprite);
        const double bx = b.x + v.x * b.viewFactorX, by = b.y + v.y * b.viewFactorY;
        double x0 = bx, y0 = by;
        int nx = 1, ny = 1;
        if (b.repeatX) {
            x0 = bx + std::floor((v.x - bx) / s.width) * s.width;
            nx = (int)std::ceil(v.w / s.width) + 1;
        }
        if (b.repeatY) {
            y0 = by + std::floor((v.y - by) / s.height) * s.height;
            ny = (int)std::ceil(v.h / s.height) + 1;
        }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                layers.push_back({&s, x0 + i * s.width + s.originX, y0 + j * s.height + s.originY});
    }
    if (!layers.empty()) drawer->backgrounds(layers);

    // Entities and tile layers, higher depth first.
    struct Item {
        double depth;
        int order;
        Entity* e;
        const TileLayerData* layer;
    };
    std::vector<Item> items;
    items.reserve(active.size() + current_.tileLayers.size());
    for (size_t i = 0; i < current_.tileLayers.size() && layersSeen; ++i)
        if (current_.tileLayers[i].visible)
            items.push_back({current_.tileLayers[i].depth, -(int)(current_.tileLayers.size() - i), nullptr,
                             &current_.tileLayers[i]});
    // With several views, an entity far outside a view is not drawn through
    // it: the split screen's rooms keep every entity awake, and each view
    // would otherwise hand the whole room to the renderer to clip. The
    // margin leaves room for what is drawn beyond an entity's own box (a
    // beam, a scarf, a text).
    constexpr double kCullMargin = 400;
    const bool cull = !current_.views.empty();
    const Box seen{v.x - kCullMargin, v.y - kCullMargin, v.x + v.w + kCullMargin, v.y + v.h + kCullMargin};
    for (Entity* e : active) {
        if (!e->visible) continue;
        if (cull) {
            const Box& b = e->bbox();
            if (b.right < seen.left || b.left > seen.right || b.bottom < seen.top || b.top > seen.bottom)
                continue;
        }
        items.push_back({e->depth, e->id, e, nullptr});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const Item& it : items) {
        if (it.e) {
            if (!it.e->dead && !it.e->isSuspended) it.e->onDraw(drawer_);
            continue;
        }
        const TileLayerData& t = *it.layer;
        SpriteId img = assets.findSprite(t.image);
        if (img == kNoSprite || t.tileWidth <= 0 || t.tileHeight <= 0) continue;
        const SpriteInfo& s = assets.info(img);
        int c0 = std::max(0, (int)std::floor((v.x - t.offsetX) / t.tileWidth) - 1);
        int r0 = std::max(0, (int)std::floor((v.y - t.offsetY) / t.tileHeight) - 1);
        int c1 = std::min(t.columns - 1, (int)std::ceil((v.x + v.w - t.offsetX) / t.tileWidth) + 1);
        int r1 = std::min(t.rows - 1, (int)std::ceil((v.y + v.h - t.offsetY) / t.tileHeight) + 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                int f = t.frames[(size_t)(r * t.columns + c)];
                if (f < 0) continue;
                drawer->spritePart(s, f % std::max(1, s.frames), 0, 0, s.width, s.height,
                                   t.offsetX + c * t.tileWidth, t.offsetY + r * t.tileHeight,
                                   (double)t.tileWidth / s.width, (double)t.tileHeight / s.height, kWhite, 1);
            }
    }
}

}  // namespace bh
