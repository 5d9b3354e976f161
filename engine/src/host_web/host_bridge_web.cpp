// The host bridge of the browser build. A page has no Java VM, but a host that shows the page in
// its own web view (the Android app) can offer its static methods to the page as a script object
// `window.stageHost` with two functions:
//   has(className, method, signature)            -> true when the host has that static method
//   call(className, method, signature, argument) -> the method's boolean answer (false for void)
// Class names and signatures are given in the same form as for a JNI look-up, so the game's host
// calls behave as in a native build. In a plain browser there is no such object and every
// look-up fails quietly, as without a VM.
#include <emscripten/emscripten.h>

#include <string>

#include "stage/host_bridge.h"

namespace stage::host {
namespace {

// What a successful look-up keeps until `release`: the names the call passes back to the host.
struct ScriptMethod {
  std::string class_name;
  std::string method;
  std::string signature;
};

// Marks a record filled by this bridge (the record's environment slot).
int g_script_environment = 0;

// (Script code: kept out of the C++ formatter, which would split its operators.)
// clang-format off
EM_JS(int, stage_host_script_has, (const char* cls, const char* method, const char* signature), {
  const host = typeof window === "object" ? window.stageHost : undefined;
  if (!host || typeof host.has !== "function") return 0;
  try {
    return host.has(UTF8ToString(cls), UTF8ToString(method), UTF8ToString(signature)) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, stage_host_script_call,
      (const char* cls, const char* method, const char* signature, int argument), {
  const host = typeof window === "object" ? window.stageHost : undefined;
  if (!host || typeof host.call !== "function") return 0;
  try {
    const answer = host.call(UTF8ToString(cls), UTF8ToString(method), UTF8ToString(signature),
                             argument !== 0);
    return answer ? 1 : 0;
  } catch (e) {
    console.warn("a host method failed: " + e);
    return 0;
  }
});
// clang-format on

const ScriptMethod* method_of(const StaticMethod& m) {
  if (m.env != &g_script_environment || !m.method_id) return nullptr;
  return static_cast<const ScriptMethod*>(m.method_id);
}

bool call(const StaticMethod& m, bool argument) {
  const ScriptMethod* method = method_of(m);
  if (!method) return false;
  return stage_host_script_call(method->class_name.c_str(), method->method.c_str(),
                                method->signature.c_str(), argument ? 1 : 0) != 0;
}

}  // namespace

bool find_static_method(StaticMethod& out, const char* class_name, const char* method,
                        const char* signature) {
  out = {};
  const bool found = class_name && method && signature &&
                     stage_host_script_has(class_name, method, signature) != 0;
  if (found) {
    auto* record = new ScriptMethod{class_name, method, signature};
    out.env = &g_script_environment;
    out.class_ref = record;
    out.method_id = record;
  }
  report_lookup(method, signature, found);
  return found;
}

void call_void(const StaticMethod& m) {
  call(m, false);
}
void call_void(const StaticMethod& m, bool argument) {
  call(m, argument);
}
bool call_bool(const StaticMethod& m) {
  return call(m, false);
}

void release(StaticMethod& m) {
  delete method_of(m);
  m = {};
}

}  // namespace stage::host
