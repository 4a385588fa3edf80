# The layers' libraries see only the headers of the layers they link: each gets a folder
# of its own in the build holding links to its headers under the paths the sources name
# them by ("render/frame_buffer.h"), and nothing else of the tree is on the include path.
# An include of a layer a library does not link then fails to compile.

# intro_header_view(VARIABLE NAME FOLDER...): makes the view NAME of the headers directly
# in each FOLDER (a subfolder is a layer of its own) and sets VARIABLE to its path.
function(intro_header_view variable name)
  set(view ${CMAKE_BINARY_DIR}/layer-headers/${name})
  # Made anew each configure, so a removed header leaves no link behind.
  file(REMOVE_RECURSE ${view})
  foreach(folder ${ARGN})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    file(MAKE_DIRECTORY ${view}/${folder})
    foreach(header ${headers})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${view}/${header} SYMBOLIC)
    endforeach()
  endforeach()
  set(${variable} ${view} PARENT_SCOPE)
endfunction()

# intro_layer(TARGET FOLDER...): TARGET and what links it see the headers of FOLDER...
function(intro_layer target)
  intro_header_view(view ${target} ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${view})
  else()
    target_include_directories(${target} PUBLIC ${view})
  endif()
endfunction()
