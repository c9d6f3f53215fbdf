#!/usr/bin/env bash
# The Debian package as a user gets it: built, listed, extracted into a
# throw-away root, checked by the desktop, AppStream and Debian validators,
# and its programs run from the extracted folder made read-only, with the
# user's data folder inside this test's own folder.
# Arguments: source folder, package build folder, test driver, test folder,
# version.
set -euo pipefail

src=$1
build=$2
guida=$3
prova=$4
versione=$5

fallito() {
    echo "FALLITO: $*" >&2
    exit 1
}

# An earlier run left its program folder read-only.
[ -d "$prova" ] && chmod -R u+w "$prova"
rm -rf "$prova"
mkdir -p "$prova"

deb=$("$src/packaging/crea_pacchetto.sh" "$build" | tail -n 1)
[ "$(basename "$deb")" = "quivaro-ata_${versione}_amd64.deb" ] || fallito "nome del pacchetto: $deb"

# What the package holds, with modes and owners a Debian package should have.
dpkg-deb -c "$deb" >"$prova/elenco.txt"
lib=./usr/lib/quivaro-ata
attesi=(
    "$lib/Quivaro_ATA" "$lib/StamparioATA" "$lib/quivaro-bank" "$lib/ata3_aa.dat" "$lib/ata3_at.dat"
    "./usr/bin/quivaro-ata -> ../lib/quivaro-ata/Quivaro_ATA"
    "./usr/bin/quivaro-bank -> ../lib/quivaro-ata/quivaro-bank"
    ./usr/share/applications/io.github.quivaro.QuivaroATA.desktop
    ./usr/share/applications/io.github.quivaro.StamparioATA.desktop
    ./usr/share/mime/packages/io.github.quivaro.QuivaroATA.xml
    ./usr/share/icons/hicolor/scalable/apps/io.github.quivaro.QuivaroATA.svg
    ./usr/share/icons/hicolor/48x48/apps/io.github.quivaro.QuivaroATA.png
    ./usr/share/icons/hicolor/128x128/apps/io.github.quivaro.QuivaroATA.png
    ./usr/share/metainfo/io.github.quivaro.QuivaroATA.metainfo.xml
    ./usr/share/man/man1/quivaro-ata.1.gz ./usr/share/man/man1/quivaro-bank.1.gz
    ./usr/share/man/man1/StamparioATA.1.gz
    ./usr/share/doc/quivaro-ata/copyright ./usr/share/doc/quivaro-ata/changelog.gz
)
for voce in "${attesi[@]}"; do
    grep -qE " ${voce//./\\.}\$" "$prova/elenco.txt" || fallito "manca nel pacchetto: $voce"
done
while read -r modo proprietario _ _ _ percorso _; do
    case "$modo" in
    -rw-r--r-- | -rwxr-xr-x | drwxr-xr-x | lrwxrwxrwx) ;;
    *) fallito "permessi $modo di $percorso" ;;
    esac
    [ "$proprietario" = root/root ] || fallito "proprietario $proprietario di $percorso"
done <"$prova/elenco.txt"
for programma in Quivaro_ATA StamparioATA quivaro-bank; do
    grep -qE "^-rwxr-xr-x .* ${lib//./\\.}/$programma\$" "$prova/elenco.txt" ||
        fallito "$programma non eseguibile"
done

dipendenze=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libzip4 fonts-liberation2 fonts-dejavu-core; do
    grep -q "$d" <<<"$dipendenze" || fallito "Depends senza $d: $dipendenze"
done
[ "$(dpkg-deb -f "$deb" Suggests)" = libreoffice-writer ] || fallito "Suggests"

radice=$prova/radice
dpkg-deb -x "$deb" "$radice"
desktop-file-validate "$radice"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$radice/usr/share/metainfo/io.github.quivaro.QuivaroATA.metainfo.xml"
lintian --no-tag-display-limit "$deb" >"$prova/lintian.txt" 2>&1 || true
cat "$prova/lintian.txt"
if grep -q '^E:' "$prova/lintian.txt"; then
    fallito "lintian segnala errori"
fi
for programma in quivaro-ata quivaro-bank ../lib/quivaro-ata/StamparioATA; do
    [ "$("$radice/usr/bin/$programma" --version | sed 's/.* //')" = "$versione" ] ||
        fallito "$programma --version"
    "$radice/usr/bin/$programma" --help | grep -q -- --version || fallito "$programma --help"
done

# From here on the program folder is read-only, as an installed one is; as
# root (whom no mode stops) the programs run as "nobody".
cartella=$radice/usr/lib/quivaro-ata
chmod -R a-w "$cartella"
impronta() { (cd "$cartella" && find . -printf '%p %s %T@\n' | sort | md5sum); }
prima=$(impronta)
utente=$prova/utente
mkdir -p "$utente"
come_utente=()
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$utente"
    come_utente=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# The extracted trainer itself starts and waits on the competition choice.
avvio=$utente/avvio
"${come_utente[@]}" mkdir -m 0700 "$avvio"
stato=0
env HOME="$avvio" XDG_DATA_HOME="$avvio/dati" XDG_CONFIG_HOME="$avvio" XDG_RUNTIME_DIR="$avvio" \
    TMPDIR="$avvio" QT_QPA_PLATFORM=offscreen \
    timeout 5 "${come_utente[@]}" "$radice/usr/bin/quivaro-ata" || stato=$?
[ "$stato" -eq 124 ] || fallito "il programma installato si è chiuso all'avvio ($stato)"

# A short test answered by the scripted desktop on the extracted program
# folder: its statistics and log go to the user's data folder only.
QUIVARO_TEST_ROOT=$utente/guida QT_QPA_PLATFORM=offscreen "${come_utente[@]}" "$guida" "$cartella" ||
    fallito "il test breve non è arrivato alla fine"
dati=$utente/guida/dati/quivaro-ata
[ -s "$dati/ata3_aa.dat.rec" ] || fallito "statistiche non scritte in $dati"
grep -q '^DOM:' "$dati/ata3_aa.log" || fallito "registro non scritto in $dati"
[ "$(stat -c %a "$dati")" = 700 ] || fallito "la cartella dei dati non ha modo 0700"
[ "$(impronta)" = "$prima" ] || fallito "la cartella del programma è cambiata"
echo "pacchetto verificato: $deb"
