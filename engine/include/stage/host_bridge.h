// Calls from native code into the host (a Java activity on Android) through a static-method
// look-up by class name, method name and type signature. Without a Java VM every look-up fails
// quietly, which is what the desktop and the web builds see.
#pragma once

#include <functional>
#include <string_view>

namespace stage::host {

// What a successful look-up yields: the calling thread's environment, a local reference to the
// class and the method's id. Opaque here so that callers need no JNI headers.
struct StaticMethod {
  void* env = nullptr;        // JNIEnv*
  void* class_ref = nullptr;  // jclass (local reference)
  void* method_id = nullptr;  // jmethodID
};

// Fills `out` and returns true when the class and its static method exist. A missing class or
// method fails cleanly: the pending Java exception is cleared.
bool find_static_method(StaticMethod& out, const char* class_name, const char* method,
                        const char* signature);
// Calls a static method that takes nothing and returns nothing.
void call_void(const StaticMethod& m);
// Calls a static method that takes a boolean and returns nothing.
void call_void(const StaticMethod& m, bool argument);
// Calls a static method that takes nothing and returns a boolean (false when the call fails).
bool call_bool(const StaticMethod& m);
// Deletes the local class reference held by `m`.
void release(StaticMethod& m);

// The VM the look-ups use: set by the native library's load hook on Android, by tests on the
// desktop. nullptr (the default) makes every look-up fail.
void set_java_vm(void* java_vm);
// The VM set last, or nullptr.
void* java_vm();

// Observes every look-up (method name, signature, success), for the headless trace.
using LookupObserver =
    std::function<void(std::string_view method, std::string_view signature, bool found)>;
// Installs the observer on the current director (reset() removes it).
void set_lookup_observer(LookupObserver observer);
// Tells the observer about one look-up; the bridges call it.
void report_lookup(const char* method, const char* signature, bool found);

}  // namespace stage::host
