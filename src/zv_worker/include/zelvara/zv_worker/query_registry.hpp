#pragma once
// String-keyed queries from any library to the kernel and the runtime services.

#include <string>

namespace zelv {

// Called with a null slot the handler points it at storage of its own (valid on the calling
// thread until its next query of the same key); with a non-null slot it writes into the
// caller's object.
using export_function = bool (*)(void* in, void*& out);

void register_export_function(const std::string& key, export_function fn);
export_function get_export_function(const std::string& key);
// Changes whenever a handler is registered or removed: a handler looked up under one
// generation is still the key's while the generation stays.
unsigned long export_generation();
bool has_export_function(const std::string& key);
// Reports an unregistered key on the error channel and returns false.
bool call_export_funtion(const std::string& key, void* in, void*& out);

}  // namespace zelv

void* F2KQuery(const std::string& key, void* in);
bool F2KQueryInplace(const std::string& key, void* in, void* out);
