#pragma once

#include "content/compendium/ICompendium.h"
#include "engine/ElementStackSpecification.h"
#include "engine/ElementStacksManager.h"
#include "seams/ITokenContainer.h"
#include "tests/support/FakeElementStack.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal::test {

// What a fake container stands for: its manager's name, its save locations and
// how it shows the cards it is given.
enum class ContainerKind { Table, Map, Slot, Storage, Results, Limbo };

// A token container without a view. It makes FakeElementStacks, keeps every
// stack it made alive (the rules hold stacks by shared pointer too), and has a
// real ElementStacksManager named as the game's containers are. Storage turns
// the cards it shows face down; results turn fresh cards face down and others
// face up, as inductions only count face-up result cards.
//
// A StackManagersCatalogue must be registered in the Registry before one is made.
class FakeTokenContainer : public ITokenContainer {
public:
    FakeTokenContainer(std::shared_ptr<const ICompendium> compendium, ContainerKind kind,
                       std::string slotPath = "");

    bool AllowDrag() const override { return _kind == ContainerKind::Table || _kind == ContainerKind::Slot; }
    bool AllowStackMerge() const override { return _kind == ContainerKind::Table; }
    ElementStacksManager& GetElementStacksManager() override { return *_manager; }
    // Made and populated here, not yet accepted by the manager.
    std::shared_ptr<IElementStack> ProvisionElementStack(const std::string& elementId, int quantity,
                                                         std::shared_ptr<Source> stackSource,
                                                         const std::string& locatorId) override;
    void DisplayHere(std::shared_ptr<IElementStack> stack, Context context, bool allowUpdate) override;
    void DisplayHere(DraggableToken&, Context, bool) override {}
    void HandleEvents(DraggableToken&) override {}
    void TryMoveAsideFor(ElementStackToken&, DraggableToken&, bool& incumbentMoved) override {
        incumbentMoved = false;
    }
    void TryMoveAsideFor(SituationToken&, DraggableToken&, bool& incumbentMoved) override {
        incumbentMoved = false;
    }
    void SignalStackAdded(ElementStackToken&, Context) override {}
    void SignalStackRemoved(ElementStackToken&, Context) override {}
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return LocationPart(); }

    // A saved card made again here as the save importer makes it
    // (RestoreExistingStack), with the given source; not yet accepted.
    std::shared_ptr<IElementStack>
    ReprovisionExistingElementStack(const ElementStackSpecification& specification,
                                    std::shared_ptr<Source> stackSource, const std::string& locatorId);

    // The container's part of a card's save location: "x_y" on the table and in
    // results, "slot_storage" in storage, the slot path in a slot, "limbo".
    std::string LocationPart();

    ContainerKind Kind() const { return _kind; }
    // Every stack this container made, defunct and departed ones included.
    const std::vector<std::shared_ptr<FakeElementStack>>& MadeStacks() const { return _made; }
    // The live stacks its manager holds, as fakes.
    std::vector<std::shared_ptr<FakeElementStack>> Stacks() const;
    int DisplayCount() const { return _displayCount; }

private:
    static std::string ManagerName(ContainerKind kind);

    std::shared_ptr<const ICompendium> _compendium;
    ContainerKind _kind;
    std::string _slotPath;
    std::unique_ptr<ElementStacksManager> _manager;
    std::vector<std::shared_ptr<FakeElementStack>> _made;
    int _displayCount = 0;
    int _nextPosition = 0;
};

} // namespace kestal::test
