# WebPage.cmake: the browser build's program, its page and its packed assets, all in <build>/site.
# The assets come from a host build of the generator: the one WEB_ASSETS_DIR names, or this build's own.
include(${PROJECT_SOURCE_DIR}/cmake/HostAssets.cmake)
set(WEB_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(WEB_ASSETS_DIR "" CACHE PATH
    "The assets' folder of a host build, packed for the page (empty: the build generates them itself)")
engine_host_assets("${WEB_ASSETS_DIR}")

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# A program of the page: linked as the page's script (opengl-game.js and .wasm) into `site`, stamped with its build,
# with the page's own files beside it.
set(WEB_PAGE_FILES index.html page.js touch.js page.css favicon.svg)
function(web_program target site)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} OUTPUT_NAME opengl-game SUFFIX .js)
    target_link_options(${target} PRIVATE
        # The engine's own blocking loop runs as it is: the swap waits for the browser's next frame.
        -sASYNCIFY=1
        -sASYNCIFY_STACK_SIZE=65536
        # The page starts the program on a click (pointer lock and sound need a user gesture) and awaits main's
        # return value, its exit code.
        -sINVOKE_RUN=0
        "-sEXPORTED_RUNTIME_METHODS=['ccall']"
        # The assets come in packages of their own, loaded by the page before the program starts.
        -sFORCE_FILESYSTEM=1
        -sALLOW_MEMORY_GROWTH=1
        -sENVIRONMENT=web
        # The page allows scripts from its own server only, and no eval.
        -sDYNAMIC_EXECUTION=0
        # The place of the build stamp, which the step below fills in.
        --pre-js ${PROJECT_SOURCE_DIR}/cmake/WebBuildStamp.js)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/WebBuildStamp.js)
    # Every link stamps the module and its script alike, so that the page refuses a module of another build.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/WebBuildStamp.py ${site}/opengl-game.wasm
                ${site}/opengl-game.js
        COMMENT "Stamping ${site}/opengl-game.wasm and opengl-game.js with their build"
        VERBATIM)
    # The page: our own HTML and script, nothing from elsewhere.
    foreach(file ${WEB_PAGE_FILES})
        configure_file(${PROJECT_SOURCE_DIR}/platform/web/page/${file} ${site}/${file} COPYONLY)
    endforeach()
endfunction()
web_program(opengl-game ${WEB_SITE_DIR})

# An asset package: <name>.data with its loader <name>.js, from a folder laid out as the program reads it.
set(FILE_PACKAGER ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
# The page declares Module before it loads a package, so the loader needs no declaration of its own: --from-emcc
# leaves it out, and with it the reminder to build the program with -sFORCE_FILESYSTEM, which it is.
function(web_asset_package name folder)
    add_custom_command(OUTPUT ${WEB_SITE_DIR}/${name}.data ${WEB_SITE_DIR}/${name}.js
        COMMAND Python3::Interpreter ${FILE_PACKAGER} ${WEB_SITE_DIR}/${name}.data --preload ${folder}@/
                --js-output=${WEB_SITE_DIR}/${name}.js --from-emcc
        WORKING_DIRECTORY ${WEB_SITE_DIR}
        DEPENDS ${ARGN}
        COMMENT "Packing ${name} for the page"
        VERBATIM)
    add_custom_target(package-${name} ALL DEPENDS ${WEB_SITE_DIR}/${name}.data)
endfunction()

web_asset_package(assets ${HOST_ASSETS_DIR} ${HOST_ASSETS_DEPENDS})

# The web tests' build: the damaged packages they load with ?package=NAME (one asset missing or cut to half its
# size), and their switch of the GL emulation's cull (Module._WebTestCullToView), which the shipped page lacks.
option(WEB_TEST_PACKAGES "Also pack the damaged asset sets of the web tests, and link their switches" OFF)
if(WEB_TEST_PACKAGES)
    target_sources(opengl-game PRIVATE ${PROJECT_SOURCE_DIR}/tests/web/CullSwitch.cpp)
    set(WEB_DAMAGED
        "no-ambient missing ambient.wav" "no-ground missing ground.tga"
        "half-model half models/sodf8/tris.md2" "half-ambient half ambient.wav")
    foreach(entry ${WEB_DAMAGED})
        separate_arguments(entry)
        list(GET entry 0 name)
        list(GET entry 1 damage)
        list(GET entry 2 file)
        set(folder ${PROJECT_BINARY_DIR}/damaged/${name})
        add_custom_command(OUTPUT ${folder}.made
            COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/web/damage_assets.py ${HOST_ASSETS_DIR}
                    ${folder} ${damage} ${file}
            COMMAND ${CMAKE_COMMAND} -E touch ${folder}.made
            DEPENDS ${HOST_ASSETS_DEPENDS} ${PROJECT_SOURCE_DIR}/tests/web/damage_assets.py
            COMMENT "Damaging ${file} (${damage}) for the ${name} package")
        web_asset_package(${name} ${folder} ${folder}.made)
    endforeach()
    # The sound saved by sox as IMA ADPCM and as MS ADPCM (packages ima-adpcm-ambient, ms-adpcm-ambient).
    find_program(SOX_EXECUTABLE sox REQUIRED)
    foreach(encoding ima-adpcm ms-adpcm)
        set(folder ${PROJECT_BINARY_DIR}/damaged/${encoding}-ambient)
        add_custom_command(OUTPUT ${folder}.made
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${HOST_ASSETS_DIR} ${folder}
            COMMAND ${SOX_EXECUTABLE} -D ${HOST_ASSETS_DIR}/ambient.wav -e ${encoding} ${folder}/ambient.wav
            COMMAND ${CMAKE_COMMAND} -E touch ${folder}.made
            DEPENDS ${HOST_ASSETS_DEPENDS}
            COMMENT "Saving ambient.wav as ${encoding} for the ${encoding}-ambient package")
        web_asset_package(${encoding}-ambient ${folder} ${folder}.made)
    endforeach()
endif()
