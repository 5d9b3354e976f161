// The host look-up observer, kept by the current director so that a reset forgets it; both host
// bridges report through here.
#include "stage/director.h"
#include "stage/host_bridge.h"

namespace stage::host {

void set_lookup_observer(LookupObserver observer) {
  director().set_lookup_observer(std::move(observer));
}

void report_lookup(const char* method, const char* signature, bool found) {
  if (const LookupObserver& notify = director().lookup_observer()) {
    notify(method != nullptr ? method : "", signature != nullptr ? signature : "", found);
  }
}

}  // namespace stage::host
