// The Java VM of the host bridge, held in one object for every bridge (JNI, the page's script
// bridge, the bridge without a VM). A process has at most one Java VM, so this is the one piece
// of host state that is not kept per director; it is atomic because the load hook may set it on
// another thread than the one that later makes host calls.
#include <atomic>

#include "stage/host_bridge.h"

namespace stage::host {
namespace {

class JavaVmSlot {
 public:
  void set(void* vm) { vm_.store(vm); }
  void* get() const { return vm_.load(); }

 private:
  std::atomic<void*> vm_{nullptr};
};

JavaVmSlot& java_vm_slot() {
  static JavaVmSlot slot;
  return slot;
}

}  // namespace

void set_java_vm(void* vm) {
  java_vm_slot().set(vm);
}
void* java_vm() {
  return java_vm_slot().get();
}

}  // namespace stage::host
