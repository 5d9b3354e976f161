// A key-value store that traces every write and flush before passing it on. Reads are not
// traced: the game reads the whole store at every launch, and only changes matter.
#include "stage/trace.h"

namespace stage {

TracingStore::TracingStore(std::unique_ptr<KeyValueStore> inner, Trace& trace)
    : inner_(std::move(inner)), trace_(trace) {}

int TracingStore::get_int(std::string_view key) {
  return inner_->get_int(key);
}

bool TracingStore::contains(std::string_view key) {
  return inner_->contains(key);
}

void TracingStore::set_int(std::string_view key, int value) {
  trace_.record("store",
                StateWriter().field("op", "write").field("key", key).field("value", value));
  inner_->set_int(key, value);
}

void TracingStore::flush() {
  trace_.record("store", StateWriter().field("op", "flush"));
  inner_->flush();
}

}  // namespace stage
