# Writes <PAGE>/files.json: the byte sizes of the program and its data, which the page's loader
# counts its progress against (a server that compresses them may give no length of its own).
foreach(f kelvora.wasm kelvora.data kelvora.js)
  file(SIZE "${PAGE}/${f}" _size)
  string(REPLACE "." "_" _key "${f}")
  set(_${_key} ${_size})
endforeach()
file(WRITE "${PAGE}/files.json"
  "{\"kelvora.js\": ${_kelvora_js}, \"kelvora.wasm\": ${_kelvora_wasm}, \"kelvora.data\": ${_kelvora_data}}\n")
