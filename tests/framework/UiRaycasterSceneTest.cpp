/*
 * Compares UiRaycaster::RaycastAll with a plain, slow walk of the whole scene while the scene is
 * changed at random. Each round Change alters one thing, Probes picks screen points, and Same
 * demands the same hits in the same order from both. Frames are run only now and then, so the
 * raycaster must notice changes made since the last one. The random draws form a single sequence,
 * so adding or removing a draw changes the whole scenario after it.
 */
#include "UiSceneFixture.h"
#include "framework/App.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Ref.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/Image.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/UiRaycaster.h"
#include "framework/ui/UiRect.h"
#include "framework/ui/UiTraversal.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kestal::fw {
namespace {

// Every canvas found and every object of it placed afresh and tried, with
// nothing kept from one raycast to the next: what the raycaster must answer.
std::vector<UiHit> FullWalk(Vec2 screen) {
    std::vector<UiHit> hits;
    std::vector<Canvas*> canvases = GameObject::FindComponents<Canvas>();
    // Only enabled root canvases start a walk; a canvas nested in another does not get one of its
    // own.
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->Enabled() || !canvas->IsRoot(); });
    // A stable sort keeps canvases of equal sortOrder in the order they were found. Read backwards
    // below, the highest order comes first and, among equals, the one found last.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* left, const Canvas* right) {
        return left->sortOrder < right->sortOrder;
    });
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (!(*canvas)->pointerInput) {
            continue;
        }
        const Canvas::Ray ray = (*canvas)->ScreenRay(screen);
        std::vector<UiHit> inDrawOrder;
        UiTraversal::Walk(**canvas, [&](const UiNode& node) {
            // The walk goes on below a refused node, because a child group that ignores its parent
            // groups may let raycasts in again. A node without a clip is not limited by any mask.
            if (!node.groups.blocksRaycasts || (node.clip && !node.clip->Contains(screen))) {
                return true;
            }
            for (const auto& component : node.object.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (!graphic || !graphic->Enabled() || !graphic->raycastTarget) {
                    continue;
                }
                // Meets the plane of the node itself, which may be turned or lifted off the
                // canvas. The point is then taken back into the node's own space, where HitTest
                // works.
                const std::optional<Vec3> world = ray.HitPlane(node.world);
                if (world && graphic->HitTest(node.world.InverseAffine().TransformPoint(*world).XY())) {
                    inDrawOrder.push_back(UiHit{graphic, &node.object, *canvas, *world});
                }
            }
            return true;
        });
        // What is drawn last lies in front, so the list is turned round: drawn A, B, C becomes C,
        // B, A. It goes behind the hits of the canvases already visited.
        hits.insert(hits.end(), inDrawOrder.rbegin(), inDrawOrder.rend());
    }
    return hits;
}

// Lists the hits from front to back for the failure message. Positions have six decimals, so a
// smaller difference does not show in the text.
std::string Describe(const std::vector<UiHit>& hits) {
    std::string text;
    for (const UiHit& hit : hits) {
        text += hit.object->Name() + "@" + std::to_string(hit.world.x) + "," + std::to_string(hit.world.y) +
                "," + std::to_string(hit.world.z) + " ";
    }
    return text;
}

bool Same(const std::vector<UiHit>& culled, const std::vector<UiHit>& full) {
    // Comparing the sizes first makes it valid to index both lists below.
    if (culled.size() != full.size()) {
        return false;
    }
    for (std::size_t i = 0; i < culled.size(); ++i) {
        if (culled[i].graphic != full[i].graphic || culled[i].object != full[i].object ||
            culled[i].canvas != full[i].canvas || !(culled[i].world == full[i].world)) {
            return false;
        }
    }
    return true;
}

// Two overlay canvases and a table seen through a perspective camera,
// changed at random in every way a scene changes while a player drags
// cards about, raycast after each change.
class UiRaycasterSceneTest : public UiSceneFixture {
protected:
    UiRaycasterSceneTest() : UiSceneFixture(400, 300) {}

    void SetUp() override {
        UiSceneFixture::SetUp();
        _camera = std::make_shared<Camera>();
        _camera->SetPixelSize(400, 300);
        _camera->fieldOfView = 20.0f;
        GameObject* table = GameObject::Create("table");
        table->AddComponent<UiRect>()->SetSizeDelta({1200, 900});
        auto* tableCanvas = table->AddComponent<Canvas>();
        tableCanvas->renderMode = Canvas::RenderMode::Camera;
        tableCanvas->SetCamera(_camera);
        // Places the table behind the overlay, which gets order 1.
        tableCanvas->sortOrder = -1;
        GameObject* overlay = GameObject::Create("overlay");
        overlay->AddComponent<UiRect>();
        overlay->AddComponent<Canvas>()->sortOrder = 1;
        // The three roots must fill slots 0 to 2 in this order: AnyObject skips these slots when
        // roots are not wanted, and Change reaches the canvases by index.
        for (GameObject* root : {_canvas, table, overlay}) {
            _objects.emplace_back(root);
        }
        for (int i = 0; i < 40; ++i) {
            MakeObject();
        }
    }

    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(_random); }
    // Gives 0 to count - 1, so count must be at least 1.
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }
    // True with a chance of 1 in count.
    bool OneIn(int count) { return Below(count) == 0; }

    // A live object of the scene (a root canvas only when `roots`).
    GameObject* AnyObject(bool roots = true) {
        // Objects destroyed since the last call leave the list here, as do those still waiting for
        // destruction. The roots stay, since Change does not pick them for destruction, and so
        // their slots do not shift.
        std::erase_if(_objects,
                      [](const Ref<GameObject>& object) { return !object || object->IsPendingDestroy(); });
        const std::size_t first = roots ? 0 : 3;
        // Only the roots are left, so callers that pass false must be ready for null.
        if (_objects.size() <= first) {
            return nullptr;
        }
        // With 43 entries and the roots left out, this is 3 + (0 to 39), so slots 3 to 42.
        return _objects[first + static_cast<std::size_t>(Below(static_cast<int>(_objects.size() - first)))]
            .Get();
    }

    void Place(UiRect& rect) {
        rect.SetAnchoredPosition3D(
            {Between(-180, 180), Between(-140, 140), OneIn(3) ? Between(-30, 30) : 0.0f});
        rect.SetSizeDelta({Between(5, 160), Between(5, 160)});
    }

    void MakeObject() {
        GameObject* parent = AnyObject();
        GameObject* object = GameObject::Create("o" + std::to_string(_made++), parent);
        // One time in six a plain object without a UiRect is put in between and the real one
        // becomes its child. This is why Change and Probes check for a missing rectangle.
        if (OneIn(6)) {
            // A plain object: what is below it sits where its parent does.
            parent = object;
            object = GameObject::Create("o" + std::to_string(_made++), parent);
            _objects.emplace_back(parent);
        }
        Place(*object->AddComponent<UiRect>());
        // A quarter of the objects get no image: they cannot be hit themselves but still place
        // what is below them.
        if (!OneIn(4)) {
            object->AddComponent<Image>();
        }
        _objects.emplace_back(object);
    }

    // One change of one kind, picked at random.
    void Change() {
        GameObject* object = AnyObject(false);
        // Below 80 entries about a third of the calls add an object, which makes up for those
        // destroyed. It also covers an empty scene, where there is nothing to change.
        if (!object || (_objects.size() < 80 && OneIn(3))) {
            MakeObject();
            return;
        }
        UiRect* rect = object->Get<UiRect>();
        // Draws 0 to 18. Moving has two cases and so comes up twice as often as the others, and
        // default stands for 18 alone.
        switch (Below(19)) {
        case 0:
        case 1:
            if (rect) {
                rect->SetAnchoredPosition3D({Between(-180, 180), Between(-140, 140), 0.0f});
            }
            break;
        case 2:
            if (rect) {
                rect->SetSizeDelta({Between(5, 200), Between(5, 200)});
            }
            break;
        case 3:
            if (rect) {
                rect->SetLocalScale({Between(0.3f, 2.0f), Between(0.3f, 2.0f), 1.0f});
                rect->SetRotation(Between(-40, 40), OneIn(2) ? Between(-30, 30) : 0.0f);
            }
            break;
        case 4:
            if (rect) {
                // The lower anchors stay at or below 0.5 and the upper ones at or above it, so
                // they cannot cross.
                rect->SetAnchors({Between(0, 0.5f), Between(0, 0.5f)}, {Between(0.5f, 1), Between(0.5f, 1)});
                rect->SetPivot({Between(0, 1), Between(0, 1)});
            }
            break;
        case 5:
            MakeObject();
            break;
        case 6:
            object->SetActive(!object->IsActiveSelf());
            break;
        case 7:
            // Tries both ways of removal: Destroy can leave an object pending for a time, and
            // raycasts may come before it is gone.
            if (OneIn(2)) {
                object->Destroy();
            } else {
                object->DestroyNow();
            }
            break;
        case 8:
            // The new parent may be a root, but not the object itself or anything below it, which
            // would close a loop in the tree. The second argument of SetParent decides whether the
            // world place is kept.
            if (GameObject* parent = AnyObject(); parent && parent != object && !parent->IsChildOf(*object)) {
                object->SetParent(parent, OneIn(2));
            }
            break;
        case 9:
            // Changes which sibling is drawn on top, and with it the order of the hits.
            object->SetSiblingIndex(Below(4));
            break;
        case 10:
            if (auto* image = object->Get<Image>()) {
                // An image can drop out of raycasts in two ways, by its flag or by being disabled,
                // and FullWalk checks both.
                if (OneIn(2)) {
                    image->raycastTarget = !image->raycastTarget;
                } else {
                    image->SetEnabled(!image->Enabled());
                }
            }
            break;
        case 11: {
            auto* group = object->Get<CanvasGroup>();
            if (!group) {
                group = object->AddComponent<CanvasGroup>();
            }
            // The two flags are drawn separately, so a group may let raycasts in below a parent
            // that refuses them.
            group->blocksRaycasts = OneIn(2);
            group->ignoreParentGroups = OneIn(3);
            break;
        }
        case 12:
            if (auto* mask = object->Get<RectMask>()) {
                mask->SetEnabled(!mask->Enabled());
            } else {
                object->AddComponent<RectMask>();
            }
            break;
        case 13:
            _canvas->Get<Canvas>()->SetScaleFactor(Between(0.5f, 2.0f));
            break;
        case 14:
            // Width and height are drawn separately, which gives four possible screens from 400 x
            // 300 to 480 x 360.
            Display::SetScreen(OneIn(2) ? 400 : 480, OneIn(2) ? 300 : 360);
            _camera->position = {Between(-100, 100), Between(-100, 100), -1000.0f};
            _camera->fieldOfView = Between(12, 30);
            break;
        case 15:
            if (auto* image = object->Get<Image>()) {
                object->RemoveComponent(*image);
            }
            break;
        case 16:
            // A subtree becomes a canvas of its own (and may later be put
            // back under another, a canvas nested in it).
            if (!object->Get<Canvas>()) {
                // Detached first, so that the new canvas is a root and is walked on its own.
                object->SetParent(nullptr);
                // Orders run only from -1 to 1, so ties between canvases are common and their
                // order is tested too.
                object->AddComponent<Canvas>()->sortOrder = Below(3) - 1;
            }
            break;
        case 17:
            _objects[static_cast<std::size_t>(Below(3))]->Get<Canvas>()->sortOrder = Below(3) - 1;
            // Switches the table off one time in four and otherwise on again, so it does not stay
            // off for long.
            _objects[1]->Get<Canvas>()->SetEnabled(!OneIn(4));
            break;
        default:
            // The only change that runs a frame; after the others, raycasts meet the scene as it
            // was just left.
            Frames(1);
            break;
        }
    }

    // Screen points worth trying: anywhere, and on the middles and corners
    // of objects, where hits are.
    std::vector<Vec2> Probes() {
        std::vector<Vec2> points;
        for (int i = 0; i < 4; ++i) {
            // Reaches 20 units past every side of the largest screen, 480 x 360, so misses outside
            // it are tried too.
            points.push_back({Between(-20, 500), Between(-20, 380)});
        }
        for (int i = 0; i < 8; ++i) {
            GameObject* object = AnyObject(false);
            const UiRect* rect = object ? object->Get<UiRect>() : nullptr;
            if (!rect) {
                continue;
            }
            const auto corners = rect->WorldCorners();
            // The midpoint of two opposite corners is the centre even when the rectangle is
            // turned. The corner tried next lies right on the edge, where a small difference in
            // the sums would decide between hit and miss.
            points.push_back(rect->WorldToScreen((corners[0] + corners[2]) * 0.5f));
            points.push_back(rect->WorldToScreen(corners[static_cast<std::size_t>(Below(4))]));
        }
        return points;
    }

    // The fixed seed makes a failing round come back on the next run. The standard leaves the
    // exact numbers from the distributions to the library, so another standard library may play
    // out another scene.
    std::mt19937 _random{20261228};
    std::shared_ptr<Camera> _camera;
    // Held by Ref because Change destroys objects while they are still listed here.
    std::vector<Ref<GameObject>> _objects;
    int _made = 0;
};

TEST_F(UiRaycasterSceneTest, HitsAndTheirOrderMatchAFullWalkWhateverChanges) {
    int pointsHit = 0;
    int manyHits = 0;
    for (int round = 0; round < 1500; ++round) {
        Change();
        // Around 1000 of the 1500 rounds go on to raycast, each with 4 to 20 points.
        if (OneIn(3)) {
            // Several changes may come between two raycasts.
            continue;
        }
        for (const Vec2 point : Probes()) {
            // Asked before the full walk, so nothing the walk may bring up to date can help this
            // answer.
            const std::vector<UiHit> culled = UiRaycaster::RaycastAll(point);
            const std::vector<UiHit> full = FullWalk(point);
            ASSERT_TRUE(Same(culled, full))
                << "round " << round << " at " << point.x << "," << point.y
                << "\n culled: " << Describe(culled) << "\n full:   " << Describe(full);
            pointsHit += full.empty() ? 0 : 1;
            // Counts points with at least three hits, where the order of the hits is really put to
            // the test.
            manyHits += full.size() > 2 ? 1 : 0;
        }
    }
    // The scene stays busy enough for the comparison to mean something.
    EXPECT_GT(pointsHit, 2000);
    EXPECT_GT(manyHits, 120);
}

} // namespace
} // namespace kestal::fw
