#!/bin/sh
# One change to a copy of the built assets, then a headless run: the game must
# stop with status 1 and name what is broken (NAME below), never run on.
#
# content_damage.sh GAME PACK_EDIT ASSETS DIR VARIANT
set -u
game=$1 edit=$2 assets=$3 dir=$4 variant=$5
copy=$dir/assets
fail() { echo "content_damage $variant: $*"; echo "--- log"; cat "$dir/log.txt" 2>/dev/null; exit 1; }

rm -rf "$dir" && mkdir -p "$copy" || exit 2
cp -r "$assets/shaders" "$assets/cube" "$copy/" || exit 2
pack() { "$edit" "$assets/media.pack" "$copy/media.pack" "$@" || exit 2; }
blame_list=yes  # whether a message may blame "resources.xml"
case $variant in
  pack_cut) head -c 5000000 "$assets/media.pack" > "$copy/media.pack"; name='"media.pack"'; blame_list=no ;;
  pack_altered)
    cp "$assets/media.pack" "$copy/media.pack"
    printf '\377' | dd of="$copy/media.pack" bs=1 seek=300 conv=notrunc 2>/dev/null
    name='"media.pack"'; blame_list=no ;;
  list_damaged) head -c 3000 /dev/zero | tr '\0' 'x' > "$dir/garbage"; pack put=resources.xml:"$dir/garbage"
    name='"resources.xml" in "media.pack"' ;;
  shader_missing) cp "$assets/media.pack" "$copy/"; rm "$copy/shaders/texture.frag"; name='"texture.frag"' ;;
  shader_damaged) cp "$assets/media.pack" "$copy/"; echo 'not a shader' > "$copy/shaders/lighting.vert"
    name='lighting.vert' ;;
  settings_missing) pack drop=xml/settings.xml; name='"xml_settings"' ;;
  settings_damaged) pack cut=xml/settings.xml:300; name='"xml_settings"' ;;
  tuning_missing) pack drop=xml/tuning.xml; name='"xml_tuning"' ;;
  tuning_damaged) pack cut=xml/tuning.xml:2500; name='"xml_tuning"' ;;
  model_missing) pack drop=models/mdl_brick.qem; name='"mdl_brick"' ;;
  model_damaged) pack cut=models/mdl_candy.qem:100; name='"mdl_candy"' ;;
  no_atlases_or_groups)
    cat > "$dir/resources.xml" <<'XML'
<Resources>
  <Startup><Resource type="animation" name="bg_loading" path="textures/bg_loading.png"/></Startup>
  <LoadXML>
    <Resource type="raw" name="xml_settings" path="xml/settings.xml"/>
    <Resource type="raw" name="xml_tuning" path="xml/tuning.xml"/>
  </LoadXML>
</Resources>
XML
    pack put=resources.xml:"$dir/resources.xml"; name='"xml_uipack".*"Resources/UI"' ;;
  *) echo "unknown variant $variant"; exit 2 ;;
esac

"$game" --headless --frames 600 --assets "$copy" --data-dir "$dir/data" > "$dir/log.txt" 2>&1
status=$?
[ $status -eq 1 ] || fail "exit status $status, not 1"
grep -q "^\[brickfall\] cannot start the game: .*$name" "$dir/log.txt" || fail "no line names $name"
if [ $blame_list = no ] && grep -q 'cannot start the game: .*resources.xml' "$dir/log.txt"; then
  fail "a damaged pack is blamed on \"resources.xml\""
fi
exit 0
