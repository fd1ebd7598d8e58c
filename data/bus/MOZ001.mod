# Demo module MOZ001: made-up configuration bytes
neuron-id 05A100102050
program-id MOZ00101
F000: 01
