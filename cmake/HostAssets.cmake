# HostAssets.cmake: the demo's assets for the Windows and browser builds, whose own programs cannot run here to
# generate them: the assets' folder of a host build when one is given, or else the folder that the asset generator,
# built for this machine in <build>/host, makes while this build builds.
include(ExternalProject)

# The files of an assets' folder, laid out as the program reads them.
set(HOST_ASSET_FILES ground.tga ambient.wav models/sodf8/tris.md2 models/sodf8/abarlith.pcx models/ogro/tris.md2
    models/ogro/ogrobase.pcx)

# engine_host_assets(GIVEN): sets HOST_ASSETS_DIR to the folder GIVEN, which must hold every asset, or, when GIVEN
# is empty, to the assets of the host build in <build>/host; and HOST_ASSETS_DEPENDS to what a step that reads them
# depends on (their files, and the host build's target).
function(engine_host_assets given)
    if(given)
        set(folder ${given})
    else()
        set(folder ${PROJECT_BINARY_DIR}/host/assets)
    endif()
    list(TRANSFORM HOST_ASSET_FILES PREPEND ${folder}/ OUTPUT_VARIABLE files)
    set(target)
    if(given)
        foreach(file ${files})
            if(NOT EXISTS ${file})
                message(FATAL_ERROR "There is no ${file}: name the assets' folder of a host build that generated "
                                    "them, or none, and this build generates them itself")
            endif()
        endforeach()
    else()
        # The host build is the whole tree configured for this machine, of which only the generator is built. It
        # runs at every build, which costs a moment when nothing changed and keeps the assets the generator's.
        # Under make it shares this build's jobs ($(MAKE) keeps make's job server).
        if(CMAKE_GENERATOR MATCHES "Make")
            set(build $(MAKE) assets)
        else()
            set(build ${CMAKE_COMMAND} --build . --target assets)
        endif()
        ExternalProject_Add(host-assets
            SOURCE_DIR ${PROJECT_SOURCE_DIR}
            BINARY_DIR ${PROJECT_BINARY_DIR}/host
            CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
            BUILD_COMMAND ${build}
            BUILD_ALWAYS ON
            BUILD_BYPRODUCTS ${files}
            INSTALL_COMMAND "")
        set(target host-assets)
    endif()
    set(HOST_ASSETS_DIR ${folder} PARENT_SCOPE)
    set(HOST_ASSETS_DEPENDS ${files} ${target} PARENT_SCOPE)
endfunction()
