# Sourced by the scripts that test the program as a user runs it. Each run keeps to folders and a
# port of its own, so that runs side by side, and the user's own settings, never meet.

# Makes the home, XDG and Voxtrel folders inside FOLDER, readable by their owner alone, and
# points the environment at them.
use_own_folders() {
    local name
    for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR \
        VOXTREL_DATA_PATH VOXTREL_USER_PATH; do
        mkdir -m 700 -p "$1/$name"
        export "$name=$1/$name"
    done
}

# A port on 127.0.0.1 that nothing listens on now.
free_port() {
    python3 -c '
import socket
probe = socket.socket()
probe.bind(("127.0.0.1", 0))
print(probe.getsockname()[1])'
}

# The drivers' compiled shaders and kernels are kept in BUILD_FOLDER, shared by every test run, so
# that only the first one waits for them.
share_driver_caches() {
    export MESA_SHADER_CACHE_DIR=$1/driver-cache/mesa POCL_CACHE_DIR=$1/driver-cache/pocl
    mkdir -p "$MESA_SHADER_CACHE_DIR" "$POCL_CACHE_DIR"
}
