# Sourced by the tests of scripts/run: a copy of scripts/run in a temporary
# checkout, beside stand-ins for the installer and for cmake that note that
# they ran. The cmake stand-in's build makes a program folder as the build
# lays it out, whose program notes where and from where it was started.
#
#   setup_stand_ins SCRIPTS_RUN   sets $work (removed at exit)
setup_stand_ins() {
  work=$(mktemp -d) || exit 1
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/top/scripts" "$work/bin"
  cp "$1" "$work/top/scripts/run" || exit 1
  printf '#!/bin/sh\necho "$0" >> "%s/ran"\n' "$work" > "$work/top/scripts/install-deps"
  cat > "$work/bin/cmake" <<STANDIN
#!/bin/sh
echo "\$0" >> "$work/ran"
[ "\$1" = --build ] || exit 0
mkdir -p "\$2/Quendrel" || exit 1
printf '#!/bin/sh\\necho "\$0 \$(pwd)" > "$work/started"\\n' > "\$2/Quendrel/Quendrel"
chmod +x "\$2/Quendrel/Quendrel"
for f in rodud.qd rizodu.qd qd.001 qd.090; do echo "built \$f \$(cat "$work/generation" 2>/dev/null)" > "\$2/Quendrel/\$f"; done
STANDIN
  chmod +x "$work/top/scripts/install-deps" "$work/bin/cmake"
}
