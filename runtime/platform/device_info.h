// What the game and its debug overlay know about the device: model, id, screen, memory, processor, graphics.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {

class DataFolder;
class Settings;

class DeviceInfo {
 public:
  struct Screen {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
    float dpi = 0;  // 0 when unknown; Dpi() then gives 160
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
  };

  struct Graphics {
    std::string deviceName = "Software renderer";
    std::string deviceVersion = "SDL";
    std::string apiName = "Software";
    int32_t shaderLevel = 0;
    int32_t memoryMb = 0;
  };

  struct Memory {
    uint64_t reservedBytes = 0;   // what the allocator holds from the system
    uint64_t allocatedBytes = 0;  // what is handed out of it
  };

  // The id is a salted SHA-256 of the machine id, or of a random id kept in the data folder when the machine has
  // none; "device.model" overrides the model read from the firmware tables.
  static DeviceInfo Create(const Settings& settings, const DataFolder& folder);

  const std::string& Model() const { return model_; }
  // 64 hexadecimal digits; the machine id itself never leaves this class.
  const std::string& UniqueId() const { return uniqueId_; }

  // The host fills these from its window or headless surface.
  void SetScreen(const Screen& screen) { screen_ = screen; }
  const Screen& GetScreen() const { return screen_; }
  float Dpi() const { return screen_.dpi > 0 ? screen_.dpi : 160.0f; }
  void SetGraphics(const Graphics& graphics) { graphics_ = graphics; }
  const Graphics& GetGraphics() const { return graphics_; }

  static Memory ReadMemory();
  static int64_t SystemMemoryMb();
  static std::string OperatingSystem();
  static std::string ProcessorType();
  static int32_t ProcessorCount();

  // The id for a given machine id, for tests: the salt keeps the raw id from being recovered or linked.
  static std::string HashId(const std::string& machineId);

 private:
  std::string model_;
  std::string uniqueId_;
  Screen screen_;
  Graphics graphics_;
};

}  // namespace runtime
