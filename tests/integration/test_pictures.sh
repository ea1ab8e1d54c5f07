# The program's pictures held against the README's, which are the references: the characters where they met and
# close up, each drawn at a known state by scripts/view-picture.sh (the start view is test_window.sh's), within the
# limit of tests/support/check_picture.sh. A picture that no longer matches fails here until
# scripts/docs-pictures.sh has made the references again.
source "$(dirname "$0")/lib.sh"
for view in characters close; do
    bash "$SOURCE_DIR/scripts/view-picture.sh" "$view" "$WORK/$view.png" "$BUILD_DIR" || fail "no picture of $view"
    bash "$SOURCE_DIR/tests/support/check_picture.sh" native "$view" "$WORK/$view.png" ||
        fail "the $view picture is not its reference"
done
echo PASS
