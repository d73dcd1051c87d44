// The lasting backdrop of the game scene: the ground the roads lie on.
#pragma once

namespace host {
class GameObject;
}

namespace Halvorn {

host::GameObject* BuildGameScenery();

}  // namespace Halvorn
