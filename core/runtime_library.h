#pragma once
// A shared library opened by its soname when first needed instead of linked: a library
// that nothing needs before the first window is painted then neither loads, relocates
// nor stays resident at start-up. Kept open for the life of the program.
#include <dlfcn.h>

namespace velmora {

class RuntimeLibrary {
 public:
  explicit RuntimeLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

  // Points `into` at the function `name`; false when the library or the name is missing.
  template <typename Function>
  bool resolve(const char* name, Function& into) const {
    into = handle_ ? reinterpret_cast<Function>(dlsym(handle_, name)) : nullptr;
    return into != nullptr;
  }

 private:
  void* handle_;
};

}  // namespace velmora
