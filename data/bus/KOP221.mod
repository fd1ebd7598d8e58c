# Demo module KOP221: made-up configuration bytes
neuron-id 05A100071703
program-id KOP22101
F000: 03 20 00 00 00 15 00 00 20 45 88
