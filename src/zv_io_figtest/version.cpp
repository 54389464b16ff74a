// The library's version text, in a data section of its own; no code reads it.
[[gnu::used, gnu::section(".zv.version")]] static const char zv_version_text[] = ZV_LIBRARY_VERSION;
