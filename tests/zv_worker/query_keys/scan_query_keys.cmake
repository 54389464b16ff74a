# cmake -DROOT=<source tree> -DOUT=<file> -P scan_query_keys.cmake
# Writes the query keys the sources ask for, as C++ tables of {"key", "file"}: the texts given to
# the kernel's query functions and the registry's look-ups (kernel_keys), and to the front-end's
# (frontend_keys). A key is found where it is written as the first argument of one
# of those functions, of a function that hands its own `key` parameter straight to one of them,
# or as the value of a name that is given to one of them in the same file. Also writes the keys
# the front-end libraries register (frontend_registered_keys): their registry cannot be asked
# whether it holds a key without running the key's handler.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.hpp ${ROOT}/modules/*.cpp ${ROOT}/modules/*.hpp)
list(SORT files)
set(ws "[ \t\r\n]*")
set(kernel_fns "F2KQuery|F2KQueryInplace|F2KQuery_fwd|zxF2KQuery|get_export_function|has_export_function|call_export_funtion")
set(frontend_fns "K2FQuery|K2FQuery_fwd|zxK2FQuery")
set(key_param "(const${ws}char${ws}\\*|const${ws}std::string${ws}&|std::string${ws}const${ws}&)${ws}key${ws}[,)]")

# The forwarders: NAME(... key ...) { ... QUERY(key  with no closing brace in between.
foreach(side kernel frontend)
  set(${side}_forwarders "")
endforeach()
# Semicolons would split the matches into list items: the text is read without them.
macro(read_source file)
  file(READ ${ROOT}/${file} text)
  string(REPLACE ";" " " text "${text}")
endmacro()

foreach(f IN LISTS files)
  read_source(${f})
  foreach(side kernel frontend)
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*${ws}\\(${ws}${key_param}[^{;]*{[^}]*[^A-Za-z0-9_](${${side}_fns})${ws}\\(${ws}key${ws}[,)]"
           found "${text}")
    foreach(m IN LISTS found)
      string(REGEX MATCH "^[A-Za-z_][A-Za-z0-9_]*" name "${m}")
      list(APPEND ${side}_forwarders ${name})
    endforeach()
  endforeach()
endforeach()
foreach(side kernel frontend)
  list(REMOVE_DUPLICATES ${side}_forwarders)
  list(JOIN ${side}_forwarders "|" ${side}_forwarder_names)
  set(${side}_callers "${${side}_fns}")
  if(${side}_forwarder_names)
    string(APPEND ${side}_callers "|${${side}_forwarder_names}")
  endif()
  set(${side}_rows "")
  set(${side}_seen "")
endforeach()

macro(add_key side key file)
  if(NOT "${key}" IN_LIST ${side}_seen)
    list(APPEND ${side}_seen "${key}")
    string(APPEND ${side}_rows "    {\"${key}\", \"${file}\"},\n")
  endif()
endmacro()

foreach(f IN LISTS files)
  read_source(${f})
  foreach(side kernel frontend)
    # Literal keys.
    string(REGEX MATCHALL "[^A-Za-z0-9_.>](${${side}_callers})${ws}\\(${ws}\"[^\"]*\"" found "${text}")
    foreach(m IN LISTS found)
      string(REGEX REPLACE ".*\\(${ws}\"([^\"]*)\"$" "\\1" key "${m}")
      add_key(${side} "${key}" "${f}")
    endforeach()
    # Names given to a query function, and their values in this file.
    string(REGEX MATCHALL "[^A-Za-z0-9_.>](${${side}_fns})${ws}\\(${ws}[A-Za-z_][A-Za-z0-9_]*${ws}[,)]" found "${text}")
    foreach(m IN LISTS found)
      string(REGEX REPLACE ".*\\(${ws}([A-Za-z_][A-Za-z0-9_]*)${ws}[,)]$" "\\1" name "${m}")
      string(REGEX MATCHALL "[^A-Za-z0-9_]${name}${ws}=${ws}\"[^\"]*\"" values "${text}")
      foreach(v IN LISTS values)
        string(REGEX REPLACE ".*\"([^\"]*)\"$" "\\1" key "${v}")
        add_key(${side} "${key}" "${f}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

# The front-end libraries' own keys: each is a frontend_key object or a registration by name.
set(frontend_registered_rows "")
foreach(f IN LISTS files)
  if(f MATCHES "^src/zv_io_")
    read_source(${f})
    string(REGEX MATCHALL "(frontend_key${ws}[A-Za-z_][A-Za-z0-9_]*|register_frontend_function)${ws}\\(${ws}\"[^\"]*\"" found "${text}")
    foreach(m IN LISTS found)
      string(REGEX REPLACE ".*\"([^\"]*)\"$" "\\1" key "${m}")
      string(APPEND frontend_registered_rows "    {\"${key}\", \"${f}\"},\n")
    endforeach()
  endif()
endforeach()

set(content "// Made by scan_query_keys.cmake from the sources.\n")
string(APPEND content "struct asked_key {\n    const char* key;\n    const char* file;\n};\n")
string(APPEND content "const asked_key kernel_keys[] = {\n${kernel_rows}};\n")
string(APPEND content "const asked_key frontend_keys[] = {\n${frontend_rows}};\n")
string(APPEND content "const asked_key frontend_registered_keys[] = {\n${frontend_registered_rows}};\n")
file(WRITE ${OUT}.new "${content}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
