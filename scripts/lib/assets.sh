# Shared by make-art, make-sounds and check-assets-reproducible: the tools
# that make the pictures and sounds under resources/ (a build needs none of
# them) and the pinned icon collection.

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ART_PACKAGES=(python3-pil librsvg2-bin fonts-dejavu-core fonts-noto-cjk)
SOUND_PACKAGES=(sox libsox-fmt-base python3-numpy)

# The Game Icons collection, pinned by version and by the registry's
# integrity hash of that version.
ICONS_PACKAGE="@iconify-json/game-icons"
ICONS_VERSION="1.2.4"
ICONS_INTEGRITY="sha512-/HDDZxowXgDJcOEwPspUCq5RuDdl25OyZKdtxqqiPJQNTrWIym7r4StLzIVs77DyNzOWWhH5wDqwYR3WHeDfkg=="

# Debian's own interpreter: the one that sees Debian's python3-pil and numpy.
ASSETS_PYTHON=/usr/bin/python3

# Scratch folder for the collection; never committed.
ASSETS_SCRATCH="${KESTAL_ASSET_SCRATCH:-$KESTAL_ROOT/build/asset-tools}"

# assets_icon_collection: installs the collection into the scratch folder
# unless it is already there, and prints the package's folder.
assets_icon_collection() {
    local folder="$ASSETS_SCRATCH/node_modules/$ICONS_PACKAGE"
    local lock="$ASSETS_SCRATCH/node_modules/.package-lock.json"
    if ! grep -q "\"integrity\": \"$ICONS_INTEGRITY\"" "$lock" 2>/dev/null; then
        # Any npm will do (a machine may have it from Node's own packages).
        command -v npm >/dev/null || kestal_install_debian npm >&2
        mkdir -p "$ASSETS_SCRATCH"
        echo "Installing $ICONS_PACKAGE@$ICONS_VERSION into $ASSETS_SCRATCH" >&2
        npm install --prefix "$ASSETS_SCRATCH" --no-save --no-audit --no-fund --ignore-scripts \
            "$ICONS_PACKAGE@$ICONS_VERSION" >&2
        grep -q "\"integrity\": \"$ICONS_INTEGRITY\"" "$lock" || {
            echo "$ICONS_PACKAGE@$ICONS_VERSION does not match its pinned integrity hash" >&2
            return 1
        }
    fi
    echo "$folder"
}
