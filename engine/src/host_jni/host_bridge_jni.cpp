// The host bridge over the Java Native Interface. Each look-up gets the calling thread's
// environment from the VM (attaching the thread when it is not yet known to the VM), finds the
// class and its static method, and hands back a local class reference that the caller releases.
// Failures never leave a Java exception pending: a pending exception would make every later JNI
// call on this thread undefined.
#include <jni.h>

#include <string>
#include <utility>

#include "stage/host_bridge.h"
#include "stage/log.h"

namespace stage::host {
namespace {

constexpr std::string_view kTag = "host";

// Detaches a thread that the bridge attached, when that thread ends; a thread the VM already
// knew (the one that created it, or a Java thread calling down) is left alone.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread t_attached;

// Where AttachCurrentThread writes the environment. The desktop JDK's jni.h declares that
// parameter as void**, Android's as JNIEnv**; this converts to whichever the header asks for.
struct EnvSlot {
  JNIEnv** env;
  operator JNIEnv**() const { return env; }
  operator void**() const { return reinterpret_cast<void**>(env); }
};

JNIEnv* current_env() {
  JavaVM* vm = static_cast<JavaVM*>(java_vm());
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (status == JNI_OK) return env;
  if (status != JNI_EDETACHED) return nullptr;
  if (vm->AttachCurrentThread(EnvSlot{&env}, nullptr) != JNI_OK) return nullptr;
  t_attached.vm = vm;
  return env;
}

// Clears a pending exception; true when there was one.
bool clear_pending_exception(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

bool look_up(StaticMethod& out, const char* class_name, const char* method, const char* signature) {
  if (!class_name || !method || !signature) return false;
  JNIEnv* env = current_env();
  if (!env) return false;
  jclass cls = env->FindClass(class_name);
  if (clear_pending_exception(env) || !cls) {
    if (cls) env->DeleteLocalRef(cls);
    return false;
  }
  jmethodID id = env->GetStaticMethodID(cls, method, signature);
  if (clear_pending_exception(env) || !id) {
    env->DeleteLocalRef(cls);
    return false;
  }
  out.env = env;
  out.class_ref = cls;
  out.method_id = reinterpret_cast<void*>(id);
  return true;
}

bool usable(const StaticMethod& m) {
  return m.env && m.class_ref && m.method_id;
}

JNIEnv* env_of(const StaticMethod& m) {
  return static_cast<JNIEnv*>(m.env);
}
jclass class_of(const StaticMethod& m) {
  return static_cast<jclass>(m.class_ref);
}
jmethodID id_of(const StaticMethod& m) {
  return reinterpret_cast<jmethodID>(m.method_id);
}

// A host method is expected to return normally; should it throw anyway, the exception is logged
// and cleared here so the native side stays in a defined state.
void after_call(const StaticMethod& m) {
  if (clear_pending_exception(env_of(m))) {
    log_warning(kTag, "a host method threw an exception; it was cleared");
  }
}

}  // namespace

bool find_static_method(StaticMethod& out, const char* class_name, const char* method,
                        const char* signature) {
  out = {};
  const bool found = look_up(out, class_name, method, signature);
  report_lookup(method, signature, found);
  return found;
}

void call_void(const StaticMethod& m) {
  if (!usable(m)) return;
  env_of(m)->CallStaticVoidMethod(class_of(m), id_of(m));
  after_call(m);
}

void call_void(const StaticMethod& m, bool argument) {
  if (!usable(m)) return;
  const jboolean value = argument ? JNI_TRUE : JNI_FALSE;
  env_of(m)->CallStaticVoidMethod(class_of(m), id_of(m), value);
  after_call(m);
}

bool call_bool(const StaticMethod& m) {
  if (!usable(m)) return false;
  const jboolean result = env_of(m)->CallStaticBooleanMethod(class_of(m), id_of(m));
  after_call(m);
  return result != JNI_FALSE;
}

void release(StaticMethod& m) {
  if (m.env && m.class_ref) env_of(m)->DeleteLocalRef(class_of(m));
  m = {};
}

}  // namespace stage::host
