// The JSON Lines trace of a run and the observers that feed it log lines, host-bridge look-ups
// and scene changes.
#include "stage/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

#include "decimal.h"
#include "stage/director.h"
#include "stage/host_bridge.h"
#include "stage/layer.h"
#include "stage/log.h"

namespace stage {

// Events end up in record, which turns each into one JSON object per line, stamped with the
// director's time. Once attach_observers has run, log messages and host look-ups arrive through
// callbacks that hold this object's address, so it must not move before its destructor removes
// them. A write failure does not stop the run; flush and record note the first one.
Trace::Trace(std::ostream& out) : out_(&out) {}

std::unique_ptr<Trace> Trace::open(const std::string& target, std::string& error) {
  // Standard output is only borrowed: owned_ stays empty, so destroying the trace does not close
  // it.
  if (target == "-") return std::make_unique<Trace>(std::cout);
  auto file = std::make_unique<std::ofstream>(target, std::ios::out | std::ios::trunc);
  if (!*file) {
    error = "cannot open trace file " + target;
    return nullptr;
  }
  auto trace = std::make_unique<Trace>(*file);
  // Moving the pointer leaves the stream itself in place, so the address already held in out_
  // stays valid.
  trace->owned_ = std::move(file);
  return trace;
}

Trace::~Trace() {
  // A trace that never attached observers leaves the current ones alone.
  if (observing_) {
    set_log_sink({});
    host::set_lookup_observer({});
  }
  flush();
}

// Only the event name is escaped here; fields must already be JSON members without surrounding
// braces. At time 1.5, event "store" with fields "op":"flush" gives
// {"t":1.500,"event":"store","op":"flush"}.
void Trace::record(std::string_view event, std::string_view fields) {
  char time[48];
  std::snprintf(time, sizeof time, "%.3f", director().time());
  std::string line;
  line.reserve(32 + event.size() + fields.size());
  line += "{\"t\":";
  line += time;
  line += ",\"event\":\"";
  line += json_escape(event);
  line += '"';
  if (!fields.empty()) {
    line += ',';
    line += fields;
  }
  line += "}\n";
  out_->write(line.data(), static_cast<std::streamsize>(line.size()));
  if (!*out_) notice_write_failure();
}

void Trace::flush() {
  out_->flush();
  if (!*out_) notice_write_failure();
}

void Trace::notice_write_failure() {
  if (write_failed_) return;
  write_failed_ = true;
  // Copied before any string is built, because library calls may change errno.
  const int error = errno;
  write_error_ = error != 0 ? " (" + std::string(std::strerror(error)) + ")" : std::string();
}

std::string Trace::scene_name(const Scene& scene) {
  const auto& children = scene.children_in_draw_order();
  // The front child's name wins; the scene's own name is the fallback when there is no child or it
  // is unnamed.
  if (!children.empty() && !children.front()->name().empty()) return children.front()->name();
  return scene.name();
}

void Trace::record_state() {
  const Director& d = director();
  StateWriter fields;
  const Scene* scene = d.running_scene();
  fields.field("scene", scene != nullptr ? scene_name(*scene) : std::string());
  if (scene != nullptr && !scene->children_in_draw_order().empty()) {
    scene->children_in_draw_order().front()->report_state(fields);
  }
  // What the overlay shows above every scene (a notice), when it has something to say.
  if (const Node* overlay = d.overlay(); overlay != nullptr && overlay->visible()) {
    overlay->report_state(fields);
  }
  fields.field("paused", d.paused());
  const Insets safe = d.safe_area();
  fields.field("pixel_ratio", static_cast<double>(d.pixel_ratio()));
  fields.field("safe_area", std::vector<double>{safe.left, safe.top, safe.right, safe.bottom});
  fields.field("turn_hint", d.turn_hint_shown());
  record("state", fields);
}

void Trace::notice_scene_change() {
  // Scenes are built before the one they replace is freed, so a new scene never shares the
  // address of the one seen last.
  const Scene* scene = director().running_scene();
  if (scene == last_scene_) return;
  // Null is remembered too, so a scene that returns after a gap is recorded again.
  last_scene_ = scene;
  if (scene == nullptr) return;
  record("scene", StateWriter().field("name", scene_name(*scene)));
}

void Trace::attach_observers() {
  observing_ = true;
  set_log_sink([this](LogLevel level, std::string_view tag, std::string_view message) {
    record("log", StateWriter()
                      .field("level", level_name(level))
                      .field("tag", tag)
                      .field("message", message));
  });
  host::set_lookup_observer([this](std::string_view method, std::string_view signature,
                                   bool found) {
    record(
        "host",
        StateWriter().field("method", method).field("signature", signature).field("found", found));
  });
}

double tidy_float(float value) {
  // A plain cast would turn 0.1f into the double 0.10000000149011612.
  return detail::shortest_decimal(value);
}

}  // namespace stage
