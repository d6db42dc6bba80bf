#!/bin/sh
# Builds the Debian package from a built tree, checks it with lintian (when installed), installs it
# with dpkg, runs both programs from their installed paths (the window also through the
# accessibility bus) and validates the desktop entry and the metainfo file. Needs root (exit 77 skips).
# check_deb.sh CPACK BUILD_DIR SMOKE_SCRIPT X11_CLOSE [ACCESSIBILITY_SCRIPT ACCESSIBILITY_WALK]
set -eu
cpack=$1
build=$2
smoke=$3
closer=$4
accessibility=${5:-}
walk=${6:-}
package=vexlo-resultat
metainfo=/usr/share/metainfo/example.vexlo.vexlo_resultat.metainfo.xml
desktop=/usr/share/applications/vexlo_resultat.desktop

if [ "$(id -u)" -ne 0 ]; then
    echo "installing a package needs root"
    exit 77
fi

cd "$build"
rm -f ${package}_*.deb
"$cpack" -G DEB
deb=$(ls ${package}_*.deb)
echo "built $deb"

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for needed in fonts-wine qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6; do
    case "$depends" in
        *"$needed"*) ;;
        *) echo "the package does not depend on $needed"; exit 1 ;;
    esac
done

if command -v lintian >/dev/null 2>&1; then
    # Errors fail; warnings and notes are shown.
    lintian --fail-on error --tag-display-limit 0 "$deb"
    echo "lintian: no errors"
else
    echo "lintian missing: the package is not checked by it (apt-get install lintian)"
fi

dpkg -i "$deb"
trap 'dpkg -r "$package" >/dev/null' EXIT

for file in /usr/bin/vexlo_resultat /usr/bin/vexlo-ratta "$desktop" "$metainfo" \
    /usr/share/icons/hicolor/scalable/apps/vexlo_resultat.svg /usr/share/icons/hicolor/48x48/apps/vexlo_resultat.png \
    /usr/share/man/man1/vexlo-ratta.1.gz /usr/share/man/man1/vexlo_resultat.1.gz \
    /usr/share/doc/$package/copyright /usr/share/doc/$package/changelog.gz; do
    [ -e "$file" ] || { echo "not installed: $file"; exit 1; }
done

/usr/bin/vexlo-ratta --help >/dev/null
echo "vexlo-ratta --help: exit 0"

QT_QPA_PLATFORM=xcb xvfb-run -a sh "$smoke" /usr/bin/vexlo_resultat "$closer"
if [ -n "$accessibility" ]; then
    # The installed program opens a row file given to it and is worked by its accessible actions.
    status=0
    xvfb-run -a sh "$accessibility" /usr/bin/vexlo_resultat "$walk" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit 1
fi

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
echo "package $deb builds, installs, runs and validates"
