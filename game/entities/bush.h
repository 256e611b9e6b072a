// A bush on the field: any swing, golf bag or bomb breaks it, and it usually drops a coin.
#pragma once

#include "game/pool/pooled_object.h"
#include "runtime/core/component.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class Bush : public PooledObject {
 public:
  static void Describe(runtime::TypeBuilder<Bush>& type);

  void Setup() override {}
  void ReturnToPool() override {}
  // Drops its coins (always in the tutorial, 65 % of the time otherwise) and leaves the field. A bush broken
  // again before it is placed anew (a second hit in the same frame) does nothing.
  void Destroy();

 protected:
  void OnEnable() override;

 private:
  void DropCoin();

  runtime::ObjectHandle _centerPoint;
  runtime::ObjectHandle _indicatorGameObject;
  // Coins that fly out of a broken bush that drops any.
  int32_t _coinCount = 1;
};

}  // namespace game
