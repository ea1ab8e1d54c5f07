# sound-device.sh: whether this machine has a sound output, and the demo's silent output when it has none. Sourced
# by the installed launcher (from lib/opengl-game/) and by the source tree's commands (scripts/sound.sh), so both
# decide alike; plain POSIX sh for the launcher's /bin/sh.

# Succeeds when there is something to play on: an ALSA playback device, or a PulseAudio or PipeWire server (which
# may play over the network or Bluetooth without a device here). Without one, OpenAL and ALSA print a screen of
# errors before they give up, and Wine's DirectMusic crashes.
has_sound_device() {
    for sound_device in /dev/snd/pcmC*D*p; do
        [ -e "$sound_device" ] && return 0
    done
    [ -n "${PULSE_SERVER:-}" ] && return 0
    sound_runtime=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
    [ -S "$sound_runtime/pulse/native" ] || [ -S "$sound_runtime/pipewire-0" ]
}

# Without a sound device, says so in one line and sends the demo's sound to OpenAL's null output, which plays the
# same silence without the errors. A choice of the user's own (ALSOFT_DRIVERS) stands.
play_silently_without_sound_device() {
    if [ -z "${ALSOFT_DRIVERS:-}" ] && ! has_sound_device; then
        echo "no sound device: the demo runs without sound"
        ALSOFT_DRIVERS=null
        export ALSOFT_DRIVERS
    fi
}
