# A layer that calls into one below it fails to link wherever the layers are shared libraries (dev, sanitize).
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--no-undefined")

# Compiles a set of headers once, for every target that names it as its PCH.
function(penvar_precompiled name library)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${library})
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# The sources below the given folders.
function(penvar_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# One folder of src/ as one library: "ui/kit" becomes penvar_ui_kit.
function(penvar_layer folder)
    cmake_parse_arguments(LAYER "" PCH "USES;PRIVATE" ${ARGN})
    string(REPLACE / _ name penvar/${folder})
    penvar_sources(sources ${folder})
    add_library(${name} ${sources} ${CMAKE_CURRENT_BINARY_DIR}/${LAYER_PCH}.cpp)
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${LAYER_USES} PRIVATE ${LAYER_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM ${LAYER_PCH})
endfunction()
