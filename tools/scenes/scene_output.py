"""Where a scene generator writes: the repository, or the folder `--out DIR` names (the
generator test reruns every generator there and compares with what is committed)."""
import argparse


def out_root(repository, description=None):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=repository,
                        help="folder to write content/ and tests/ under (default: the repository)")
    return parser.parse_known_args()[0].out


def write_scene(repository, file, objects):
    """Writes content/scenes/FILE under the output root, one key per line as the scenes keep it."""
    import json
    import os
    path = os.path.join(out_root(repository), "content", "scenes", file)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", path)
