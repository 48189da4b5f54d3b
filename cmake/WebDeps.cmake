# The browser build's libraries. Header-only ones come from the system's packages through
# links of their own folders (the whole of /usr/include would shadow the browser's C library);
# Bullet comes built for WebAssembly by scripts/web-bullet.
set(LONGSHOT_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH "Browser-built libraries")
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir glm nlohmann)
    if(NOT EXISTS ${web_include}/${dir})
        file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
    endif()
endforeach()

set(STB_INCLUDE_DIR /usr/include/stb)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})

set(bullet ${LONGSHOT_WEB_DEPS}/bullet)
if(NOT EXISTS ${bullet}/lib/libBulletDynamics.a)
    message(FATAL_ERROR "Bullet for WebAssembly is missing in ${bullet}: run scripts/build web")
endif()
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${bullet}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${bullet}/lib/libBulletDynamics.a
                      ${bullet}/lib/libBulletCollision.a ${bullet}/lib/libLinearMath.a)
