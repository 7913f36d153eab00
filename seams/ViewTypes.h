#pragma once

// Types the seams only refer to. The rules never look inside them: the engine
// defines its own (situation controller, stacks managers, commands), the game
// scene and the views define theirs (tokens, slots, the table container).

namespace kestal {

namespace fw {
class GameObject; // a scene object; stands for a view's place in the hierarchy
class Task;       // a long-running cooperative task
} // namespace fw

// Engine types
class Choreographer;
class ElementStacksManager;
class ElementStackSpecification;
class Heart;
class IElementStacksManager;
class RecipePrediction;
class SituationBuilder;
class SituationController;
class SituationCreationCommand;

// View types
class DraggableToken;
class ElementStackToken;
class RecipeSlot;
class SituationToken;
class TabletopTokenContainer;

} // namespace kestal
