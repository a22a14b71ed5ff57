#pragma once
// The target buttons (information, size comparison, comparison with Earth) carry the button
// itself as child 0 and one picture per kind of target after it; exactly one picture shows
// with the button, none without it.

#include <initializer_list>

class GameObject;
class SpaceObject;

namespace TargetPicture {

/// 1 for a moon, 2 a planet, 3 a star; -1 for no target, another kind, or while cinematic
/// mode hides the buttons that act on the target.
int ofKind(const SpaceObject* target);

/// Shows `button` when `picture` >= 0 and, of `pictures` (children 1, 2, …), only the one
/// numbered `picture`.
void show(GameObject* button, std::initializer_list<GameObject*> pictures, int picture);

}  // namespace TargetPicture
