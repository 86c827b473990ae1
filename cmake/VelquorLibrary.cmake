# One precompiled header for every library and the program body, built once: the Qt and standard
# headers most of their sources include (counted over the objects' dependencies). The libraries
# reuse it, so they must be compiled alike: the same options (the sanitizer flags of the build) and
# no macro of their own that these headers read. A source that needs a definition of its own gets
# it as a property of that file (see velquor_db's schema.cpp).
add_library(velquor_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/velquor_pch.cpp)
target_link_libraries(velquor_pch PUBLIC Qt6::Widgets)
target_compile_options(velquor_pch PRIVATE ${VELQUOR_SANITIZE_FLAGS})
# The compiler takes the header only where the macros it was made with are defined alike: every
# library compiles with the definitions of the Qt modules the header comes from, whether it links
# them or not.
set(VELQUOR_PCH_DEFINITIONS QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB)
target_compile_definitions(velquor_pch PRIVATE ${VELQUOR_PCH_DEFINITIONS})
target_precompile_headers(velquor_pch PRIVATE
  <functional> <memory>
  <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash> <QtCore/QVariant>
  <QtCore/QByteArray> <QtCore/QDate> <QtCore/QDateTime> <QtCore/QObject> <QtCore/QPointer>
  <QtCore/QEvent> <QtCore/QLocale> <QtCore/QTimer> <QtCore/QAbstractTableModel>
  <QtGui/QColor>
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QPushButton> <QtWidgets/QLabel>
  <QtWidgets/QLineEdit> <QtWidgets/QVBoxLayout> <QtWidgets/QHBoxLayout> <QtWidgets/QTableView>)

# AUTOMOC compiles one more source per target, the moc output of its headers (mocs_compilation.cpp),
# and the target's precompiled header goes with it. A test binary or a benchmark has no Qt object of
# its own, so that source is empty, yet loading the precompiled header for it costs as much as
# compiling a test file (some 8 CPU-seconds, ~100 such targets a build). Their moc source is compiled
# without the precompiled header: empty, it costs nothing; should a Qt object come, its moc output
# includes its header, which includes what it uses.
function(velquor_moc_file_without_pch target)
  get_target_property(_dir ${target} BINARY_DIR)
  set_source_files_properties(${_dir}/${target}_autogen/mocs_compilation.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
velquor_moc_file_without_pch(velquor_pch)

# velquor_library(NAME DIR deps... [APART subfolder...]): one static library per folder, made of every
# source in it and in its subfolders, but the subfolders named after APART (an area whose screens stand
# higher than its data modules keeps them in a subfolder that is a library of its own).
# A folder without sources yet gives an interface library, so the link lines stay the same.
function(velquor_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _vl "" "" "APART")
  set(_deps ${_vl_UNPARSED_ARGUMENTS})
  file(GLOB _sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h
    ${CMAKE_SOURCE_DIR}/${dir}/*/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*/*.h)
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*/*.h)
  foreach(_aparte ${_vl_APART})
    list(FILTER _sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${_aparte}/")
    list(FILTER _headers EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${_aparte}/")
  endforeach()
  if(_sources)
    add_library(${name} STATIC ${_sources} ${_headers})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${_deps})
    target_compile_options(${name} PRIVATE ${VELQUOR_SANITIZE_FLAGS})
    target_compile_definitions(${name} PRIVATE ${VELQUOR_PCH_DEFINITIONS})
    target_precompile_headers(${name} REUSE_FROM velquor_pch)
    # Built in batches of sources when VELQUOR_UNITY is on (the Release build of the scripts):
    # names in anonymous namespaces must then be unique within a library.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${VELQUOR_UNITY} UNITY_BUILD_BATCH_SIZE 16)
    # A library with no Qt object has an empty moc source, too (a moc source with content still
    # compiles without the precompiled header: what it includes includes what it uses).
    set(_qt_objects "")
    foreach(_h ${_headers})
      file(STRINGS ${_h} _found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      list(APPEND _qt_objects ${_found})
    endforeach()
    if(NOT _qt_objects)
      velquor_moc_file_without_pch(${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${_deps})
  endif()
endfunction()
