set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Designated initialisers are how options are passed here, so fields are left out on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fPIC $<$<CXX_COMPILER_ID:GNU>:-fcoroutines>)

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let the cache work with precompiled headers and across checkouts.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()

find_program(MOLD mold)
if(MOLD AND BUILD_SHARED_LIBS)
    add_link_options(-fuse-ld=mold)
endif()
