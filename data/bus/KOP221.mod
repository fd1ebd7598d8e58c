# Demo module KOP221: made-up configuration bytes
neuron-id 05A100071703
program-id KOP22101
F000: 01 00 03 01 04 02 00 03 01 04 02
