#!/usr/bin/env bash
# Prints the Debian packages the desktop program loads, one "package version" a line, sorted: the
# libraries it links (ldd) and the OpenGL ES entry points SDL opens when it makes the window, with
# what they link in turn. The machine's GPU driver, which libglvnd picks at run time, is not the
# program's and is left out. Resources/License.html credits exactly these, beside the header-only
# libraries and the font. Not part of the test suite.
#     bash tools/licence_list.sh [program]    (default: builds build/release/desktop/gloomhold)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -ge 1 ]; then
  program="$1"
else
  . "$root/scripts/deps.sh"
  gloomhold_build_program "$root" >/dev/null
  program="$GLOOMHOLD_PROGRAM"
fi

# SDL opens these by name (dlopen), so ldd of the program does not show them.
gl_libraries=(libEGL.so.1 libGLESv2.so.2)

resolve() {
  local name="$1" path
  path=$(ldconfig -p | awk -v name="$name" '$1 == name && /x86-64|x86_64/ { print $NF; exit }')
  [ -n "$path" ] || { echo "licence_list.sh: $name is not installed" >&2; exit 1; }
  printf '%s\n' "$path"
}

{
  ldd "$program"
  for name in "${gl_libraries[@]}"; do
    path=$(resolve "$name")
    printf '\t%s => %s\n' "$name" "$path"
    ldd "$path"
  done
} | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\/.*ld-linux/ { print $1 }' |
  xargs -r readlink -f | sort -u |
  while read -r library; do
    # Debian records /lib paths and /usr/lib paths alike since the merged /usr.
    dpkg -S "$library" 2>/dev/null || dpkg -S "${library#/usr}" 2>/dev/null ||
      { echo "licence_list.sh: no package owns $library" >&2; exit 1; }
  done | sed 's/:.*//' | sort -u |
  while read -r package; do
    printf '%s %s\n' "$package" "$(dpkg-query -W -f='${Version}' "$package")"
  done
