// The host bridge for builds without a Java VM (desktop without a JDK, the web): every look-up
// fails and is reported to the observer, calls do nothing. The VM pointer set is still kept
// (host_java_vm.cpp) so that `java_vm()` answers what was set.
#include <utility>

#include "stage/host_bridge.h"

namespace stage::host {
bool find_static_method(StaticMethod& out, const char* /*class_name*/, const char* method,
                        const char* signature) {
  out = {};
  report_lookup(method, signature, false);
  return false;
}

void call_void(const StaticMethod& /*m*/) {}
void call_void(const StaticMethod& /*m*/, bool /*argument*/) {}
bool call_bool(const StaticMethod& /*m*/) {
  return false;
}
void release(StaticMethod& m) {
  m = {};
}

}  // namespace stage::host
