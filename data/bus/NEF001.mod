# Demo module NEF001: made-up configuration bytes
neuron-id 05A100112175
program-id NEF00101
F000: 01
