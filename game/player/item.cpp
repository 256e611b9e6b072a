// Picking up an item.
#include "game/player/item.h"

#include "game/audio/audio_controller.h"
#include "game/core/world_controller.h"
#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/tutorial/ui_tutorial.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/collider_2d.h"

namespace game {
namespace {

// Carries out what all pickups share, from the player's touch to the return to the pool.
// OnTriggerEnter2D lets only the player through, and only while no skill runs, then calls the
// virtual PickUp; a derived item starts its skill there and calls Item::PickUp. The controllers
// are looked up on each call and may be missing, in which case their step is skipped. This index
// is the tutorial page on which a pickup counts towards the checkpoint.
constexpr int32_t kItemTutorialPage = 1;

}  // namespace

void Item::Describe(runtime::TypeBuilder<Item>& type) {
  type.Base<PooledObject>()
      .Field("_indicatorGameObject", &Item::_indicatorGameObject)
      .Operation("PickUp", &Item::PickUp);
}

// Set on each enable rather than once, because a pooled item can come back in a different game
// state. Without a world the indicator stays as it was.
void Item::OnEnable() {
  WorldController* world = WorldController::Instance();
  if (world == nullptr) return;
  if (runtime::GameObject* indicator = _indicatorGameObject.Get()) indicator->SetActive(world->GameTutorial());
}

void Item::OnTriggerEnter2D(runtime::Collider2D& other) {
  if (!other.Object().CompareTag("Player")) return;
  // One skill at a time: an item touched meanwhile stays on the field for later.
  PlayerController* player = PlayerController::Instance();
  if (player != nullptr && player->IsUsingSkill()) return;
  PickUp();
}

// Pure virtual in the header but still given a body, which derived items call by its qualified
// name.
void Item::PickUp() {
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ItemPickup);
  }
  if (PlayerController* player = PlayerController::Instance()) player->PlayBuffEffect();
  WorldController* world = WorldController::Instance();
  if (world != nullptr && world->GameTutorial()) {
    UIController* ui = UIController::Instance();
    UITutorial* tutorial = ui != nullptr ? ui->GetUITutorial() : nullptr;
    if (tutorial != nullptr && tutorial->CurrentTutorialPageIndex() == kItemTutorialPage) {
      tutorial->AddToCheckpointCondition("Item");
    }
  }
  if (world != nullptr) world->RemoveItem();
  // Kept as the last step, since the item belongs to the pool again afterwards.
  if (PoolController* pool = PoolController::Instance()) pool->ReturnPooledObject(_objectType, &Object());
}

FAIRWAY_REGISTER_COMPONENT(Item);

}  // namespace game
