# Lists the sources that hold something for moc (a Q_OBJECT or another moc macro, or an include of
# a moc file), for college_automoc_only_where_needed in CMakeLists.txt and for the build, which runs
# this again whenever one of the sources changed:
#   cmake -DSOURCES=<file naming the sources, one a line> -DFOUND=<the list written> -P moc_scan.cmake
# FOUND is written only when what it lists changed, and the configure step depends on it: a source
# that gains its first moc macro (or loses its last) makes the next build configure again, and any
# other edit leaves the configure step alone. SOURCES may name files that are not there (a header
# beside a source): FOUND.d names the files read and the folders of all, for the build to watch (a
# folder changes when a file comes into it).
file(STRINGS "${SOURCES}" _sources)
set(_found "")
set(_watched "")
foreach(_source IN LISTS _sources)
  get_filename_component(_folder "${_source}" DIRECTORY)
  list(APPEND _watched "${_folder}")
  if(EXISTS "${_source}")
    list(APPEND _watched "${_source}")
    file(STRINGS "${_source}" _moc LIMIT_COUNT 1
         REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|#include \"(moc_[^\"]*|[^\"]*\\.moc)\"")
    if(_moc)
      string(APPEND _found "${_source}\n")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES _watched)
string(REPLACE " " "\\ " _watched "${_watched}")
list(JOIN _watched " " _watched)
file(WRITE "${FOUND}.d" "${FOUND}: ${_watched}\n")
set(_before "")
if(EXISTS "${FOUND}")
  file(READ "${FOUND}" _before)
endif()
if(NOT _before STREQUAL _found)
  file(WRITE "${FOUND}" "${_found}")
endif()
