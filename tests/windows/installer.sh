#!/bin/sh
# The player's download: the installer installs silently (/S) into a fresh Wine prefix, with the
# programs, the Start menu entry and "Öppna med" for text files; the installed program starts and
# ends when its window is closed; the silent uninstaller removes what was installed and leaves the
# player's own file. The zip holds the same files.
#   installer.sh SESSION SETUP.exe ZIP
set -u
session=$1
setup=$2
zip=$3
caption="Vexlo_resultat, programmet för att rätta dina rader    V1.02  2008-01-14"

DISPLAY=":$(cat "$session/display")"
export DISPLAY WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= LANG=C.UTF-8 LC_ALL=C.UTF-8
WINEPREFIX="$session/installer-prefix"
export WINEPREFIX
status=0
fail() {
  echo "$1"
  status=1
}
finish() {
  wineserver -k >/dev/null 2>&1
  rm -rf "$WINEPREFIX" "$session/zip"
  exit $status
}

rm -rf "$WINEPREFIX"
wine wineboot -i >/dev/null 2>&1 || { fail "wineboot failed"; finish; }
# The prefix is complete (its registry written) when its server has ended.
wineserver -w
# The default program of .txt files, as the registry names it.
txt_default() {
  wine reg query 'HKEY_CLASSES_ROOT\.txt' /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'
}
# Windows opens .txt files with Notepad (txtfile); a fresh prefix without Wine's browser names none.
wine reg add 'HKEY_CLASSES_ROOT\.txt' /ve /d txtfile /f >/dev/null 2>&1
txt_before=$(txt_default)
[ "$txt_before" = txtfile ] || fail "the prefix names no default program for .txt files: $txt_before"

wine "Z:$(printf '%s' "$setup" | tr / '\\')" /S || fail "the installer failed ($?)"
folder="$WINEPREFIX/drive_c/Program Files/Vexlo_resultat"
installed=$(cd "$folder" 2>/dev/null && ls | tr '\n' ' ')
[ "$installed" = "Avinstallera.exe qt_sv.qm vexlo-ratta.exe vexlo_resultat.exe " ] ||
  fail "installed: $installed"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vexlo_resultat.lnk"
[ -f "$link" ] || fail "no Start menu entry"
open_with='HKEY_LOCAL_MACHINE\Software\Classes\Applications\vexlo_resultat.exe\shell\open\command'
wine reg query "$open_with" /ve 2>/dev/null | grep -q 'vexlo_resultat.exe" "%1"' || fail "no Öppna med command"
txt_after=$(txt_default)
[ "$txt_after" = "$txt_before" ] ||
  fail "the installer changed the default program of .txt files: $txt_before, now $txt_after"

# The installed program starts, shows its window and ends when it is closed.
wine 'C:\Program Files\Vexlo_resultat\vexlo_resultat.exe' &
pid=$!
if timeout 60 xdotool search --sync --limit 1 --name "^$caption\$" >/dev/null 2>&1; then
  wine taskkill /IM vexlo_resultat.exe >/dev/null 2>&1
  for _ in $(seq 1 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the installed program still runs after its window was closed"
    kill "$pid"
  fi
  wait "$pid" || fail "the installed program ended with exit code $?"
else
  fail "the installed program showed no window"
  kill "$pid"
fi

# A file of the player's in the program's folder stays; everything installed goes.
printf 'Lotto\nA,1,2,3,4,5,6,7\n' >"$folder/mina rader.txt"
wine 'C:\Program Files\Vexlo_resultat\Avinstallera.exe' /S || fail "the uninstaller failed ($?)"
# The uninstaller runs on from a copy of itself and returns at once.
for _ in $(seq 1 60); do
  [ -e "$folder/Avinstallera.exe" ] || break
  sleep 1
done
left=$(cd "$folder" 2>/dev/null && ls | tr '\n' ' ')
[ "$left" = "mina rader.txt " ] || fail "left after uninstalling: $left"
[ -e "$link" ] && fail "the Start menu entry is still there"
wine reg query 'HKEY_LOCAL_MACHINE\Software\Classes\Applications\vexlo_resultat.exe' >/dev/null 2>&1 &&
  fail "the Öppna med entry is still there"
wine reg query 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexlo_resultat' >/dev/null 2>&1 &&
  fail "the uninstall entry is still there"

# The zip: one folder with the programs and the catalogue, nothing else.
mkdir -p "$session/zip"
(cd "$session/zip" && cmake -E tar xf "$zip") || fail "the zip does not unpack"
zipped=$(cd "$session/zip" && find . -type f | sort | tr '\n' ' ')
[ "$zipped" = "./Vexlo_resultat/qt_sv.qm ./Vexlo_resultat/vexlo-ratta.exe ./Vexlo_resultat/vexlo_resultat.exe " ] ||
  fail "the zip holds: $zipped"
[ $status -eq 0 ] && echo "installed, started, closed and uninstalled; the zip holds the programs"
finish
