# The build's digest of the shipped configuration: the MD5 of resources/Core/config.json,
# computed when CMake configures and compiled into the class Halvoran.Data.Config.ConfigHash
# (library app_config, linked by the application). The configuration file is a configure
# dependency, so an edit to it re-runs CMake and the digest follows; nobody types it by hand.
set(HALVORAN_SHIPPED_CONFIG "${CMAKE_SOURCE_DIR}/resources/Core/config.json")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${HALVORAN_SHIPPED_CONFIG}")
file(MD5 "${HALVORAN_SHIPPED_CONFIG}" HALVORAN_CONFIG_HASH)

set(HALVORAN_APP_CONFIG_DIR "${CMAKE_BINARY_DIR}/generated/app_config")
configure_file("${CMAKE_SOURCE_DIR}/cmake/ConfigHash.h.in" "${HALVORAN_APP_CONFIG_DIR}/ConfigHash.h" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/cmake/ConfigHash.cpp.in" "${HALVORAN_APP_CONFIG_DIR}/ConfigHash.cpp" @ONLY)

add_library(app_config STATIC "${HALVORAN_APP_CONFIG_DIR}/ConfigHash.cpp")
target_include_directories(app_config PUBLIC "${CMAKE_BINARY_DIR}/generated")
target_compile_options(app_config PRIVATE ${HALVORAN_WARNINGS})
target_link_libraries(app_config PUBLIC framework)
