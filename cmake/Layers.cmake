# Headers are included as "folder/name.h". Putting src/ on the include path would open every folder to every other, so
# each target gets an include directory of its own that holds nothing but links to its folders.
function(kv2ed_publish_folders target scope)
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# kv2ed_add_layer(<target> <STATIC|SHARED> FOLDER <folder> SOURCES <file>... [USES <target>...])
# A layer sees its own folder and those of the layers that it uses. A shared library must resolve all of its calls.
function(kv2ed_add_layer target kind)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" FOLDER "SOURCES;USES")
  list(TRANSFORM layer_SOURCES PREPEND ${layer_FOLDER}/)
  add_library(${target} ${kind} ${layer_SOURCES})
  kv2ed_publish_folders(${target} PUBLIC ${layer_FOLDER})
  target_link_libraries(${target} PUBLIC ${layer_USES})
  if(kind STREQUAL SHARED)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
    install(TARGETS ${target} LIBRARY DESTINATION ${KV2ED_LIBRARY_DIR})
  endif()
endfunction()
