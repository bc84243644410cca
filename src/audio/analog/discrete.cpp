/*
 * Turns a board's table of nodes into a running circuit and plays it as a stereo stream. The table
 * is cut at its null node and checked first, and a faulty one makes the start fail. The circuit
 * then makes one node for each entry, points each input at a constant or at another node's output,
 * and steps the whole network once for each sample. Writes and reads by the program reach the
 * input nodes through a map from offsets to latches, and the stream catches up before each access,
 * so that a write changes the sound only from that moment on.
 */
#include "audio/analog/discrete.h"

#include <vector>

#include "audio/analog/discrete_modules.h"
#include "audio/chip.h"

namespace vesk {
namespace {

using NodeTable = std::span<const DiscreteNodeDesc>;

constexpr size_t most_nodes = 255;
constexpr int address_bits = 12;

// --- Checking a board's table -------------------------------------------------------------------

NodeTable up_to_null_node(NodeTable table) {
    // Without a null node the search ends at the table's end, and the whole table is kept.
    return {table.begin(), std::ranges::find(table, DSS_NULL, &DiscreteNodeDesc::type)};
}

// The table's size where it has no such node.
size_t index_of(NodeTable table, DiscreteNodeId node) {
    return std::ranges::find(table, node, &DiscreteNodeDesc::node) - table.begin();
}

// After a fault of this kind nothing else is looked at.
bool is_well_formed(NodeTable table) {
    // The entry count is tested last, on the entry at index 255: a table of 255 entries passes,
    // one of 256 fails.
    for (int i = 0; i < int(table.size()); ++i) {
        if (table[i].node < NODE_00 || table[i].node > NODE_255) {
            error_log_printf("discrete_sh_start() - Invalid node number on node %02d descriptor\n",
                             i);
            return false;
        }
        // Only the upper bound is tested here. A type below the null node passes, and is reported
        // with the loose ends.
        if (table[i].type > DSO_OUTPUT) {
            error_log_printf(
                "discrete_sh_start() - Invalid function type on node %02d descriptor\n", i);
            return false;
        }
        if (i == most_nodes) {
            error_log_printf(
                "discrete_sh_start() - Upper limit of 255 nodes exceeded, have you terminated the "
                "interface block.\n");
            return false;
        }
    }
    return true;
}

// Each entry is compared with all the others, so a pair that shares a number is reported twice and
// three entries are reported six times. Only whether the count is 0 matters to the caller.
int report_duplicates(NodeTable table) {
    int faults = 0;
    for (const DiscreteNodeDesc& desc : table) {
        for (const DiscreteNodeDesc& other : table) {
            if (&other == &desc || other.node != desc.node) continue;
            error_log_printf("discrete_sh_start - Node NODE_%02d defined more than once\n",
                             int(desc.node));
            ++faults;
        }
    }
    return faults;
}

int report_loose_ends(NodeTable table) {
    int faults = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        for (const DiscreteInput& input : table[i].inputs) {
            // A plain constant carries NODE_00, so it needs no entry in the table.
            if (input.node == NODE_00 || index_of(table, input.node) < table.size()) continue;
            error_log_printf(
                "discrete_sh_start - Node NODE_%02d referenced a non existant node NODE_%02d\n",
                int(table[i].node), int(input.node));
            ++faults;
        }
        if (table[i].type > DSS_NULL) continue;
        error_log_printf(
            "discrete_sh_start() - Invalid DSS/DST/DSO module type specified in interface, item "
            "%02d\n",
            int(i + 1));
        ++faults;
    }
    return faults;
}

// Once the table is well formed, the faults are added up instead of ending the check, so that one
// run logs them all.
bool is_valid(NodeTable table) {
    if (!is_well_formed(table)) return false;
    int faults = report_duplicates(table);
    faults += report_loose_ends(table);

    const size_t output = index_of(table, NODE_255);
    // Both are needed: the number, by which the circuit finds its output, and the type, since only
    // an output node fills in the sample that is played.
    if (output == table.size() || table[output].type != DSO_OUTPUT) {
        error_log_printf("discrete_sh_start() - Counldnt find an output node\n");
        ++faults;
    }
    return faults == 0;
}

// --- Running it ---------------------------------------------------------------------------------

class Circuit {
public:
    bool start(NodeTable table) {
        // All nodes must exist before the first is wired, since an input may point at a node
        // further down. The vector must not grow afterwards, or these pointers would dangle.
        nodes_.resize(table.size());
        input_map_.resize(1 << address_bits);
        for (size_t i = 0; i < table.size(); ++i) wire(nodes_[i], table[i], table);
        // The check has shown that this node exists, so the index is in range.
        output_ = &nodes_[index_of(table, NODE_255)];
        // Must follow the wiring, because a reset reads a node's inputs and its sample time.
        reset();
        register_state();

        const MixerInput outputs[] = {{"Discrete Left", mixer_level(100, MIXER_PAN_LEFT)},
                                      {"Discrete Right", mixer_level(100, MIXER_PAN_RIGHT)}};
        return stream_.create_multi<&Circuit::render>(this, outputs, Machine->audio_sample_rate);
    }

    void reset() { discrete_reset_nodes(nodes_); }

    // Catches up, since the caller is about to look at it or change it. Null where none answers.
    double* latch_at(u32 offset) {
        stream_.catch_up();
        return input_map_.empty() ? nullptr : input_map_[bits(offset, 0, address_bits)];
    }

    // A circuit may run away to infinity and beyond, which its nodes bear; but what the program
    // reads back of an input must be a number.
    void after_load() {
        for (DiscreteNode& node : nodes_) {
            // The bounds lie within the range of an int, which a read of the latch converts to.
            double& latch = node.constants[DiscreteLatch::VALUE];
            if (node.type == DSS_INPUT) latch = loaded_within(latch, -1e9, 1e9);
            // A loaded pulse that is none of the known states becomes idle; a one-shot would
            // otherwise match no case and stay stuck.
            if (node.pulse != DiscreteNode::Pulse::running &&
                node.pulse != DiscreteNode::Pulse::expired)
                node.pulse = DiscreteNode::Pulse::idle;
        }
    }

private:
    void register_state() {
        for (int n = 0; DiscreteNode & node : nodes_) {
            // Nodes are saved under their position in the table, not their number, so reordering a
            // table changes what a saved state means.
            const ChipState save{"discrete", 0, string_printf("node %d ", n)};
            save("output", node.output);
            save("phase", node.phase);
            save("remaining", node.remaining);
            save("coefficient", node.coefficient);
            save("pulse", node.pulse);
            save("flip_flop", node.flip_flop);
            save("noise", node.noise.state());
            save("left", node.sample.left);
            save("right", node.sample.right);
            if (node.type == DSS_INPUT) save("input", node.constants[DiscreteLatch::VALUE]);
            ++n;
        }
    }

    void wire(DiscreteNode& node, const DiscreteNodeDesc& desc, NodeTable table) {
        node.type = desc.type;
        node.sample_time = 1.0 / std::max(Machine->audio_sample_rate, 1);
        for (int i = 0; i < DISCRETE_INPUTS; ++i) {
            const DiscreteInput& input = desc.inputs[i];
            // Left null for a constant. The 555 timer looks at the source's type to tell an open
            // pin from a voltage.
            if (input.node != NODE_00) node.sources[i] = &nodes_[index_of(table, input.node)];
            node.constants[i] = input.value;
            node.inputs[i] = node.sources[i] ? &node.sources[i]->output : &node.constants[i];
        }
        if (desc.type == DSS_NOISE) node.noise = Noise(machine_noise.next());
        if (desc.type == DSS_INPUT) map_latch(node);
    }

    // Where two overlap, the later one answers.
    void map_latch(DiscreteNode& node) {
        // With address 0x03 and mask 0x3f, offsets 0x03, 0x43, 0x83 and so on match, 64 of the
        // 4096. An address with a bit outside the mask matches none.
        const u32 address = bits(int(node.constants[DiscreteLatch::ADDRESS]), 0, address_bits);
        const u32 mask = int(node.constants[DiscreteLatch::MASK]);
        for (u32 offset = 0; offset < input_map_.size(); ++offset) {
            if ((offset & mask) == address)
                input_map_[offset] = &node.constants[DiscreteLatch::VALUE];
        }
    }

    void render(StreamBuffers buffers) {
        for (size_t i = 0; i < buffers[0].size(); ++i) {
            discrete_step_nodes(nodes_);
            // The output node has already held its sample to 16 bits, so the casts lose nothing.
            buffers[0][i] = i16(output_->sample.left);
            buffers[1][i] = i16(output_->sample.right);
        }
    }

    SoundStream stream_;
    std::vector<DiscreteNode> nodes_;
    const DiscreteNode* output_ = nullptr;
    std::vector<double*> input_map_;
};

ChipSet<Circuit, 1> circuits;  // a board has one circuit

bool discrete_sh_start(const SoundSlot& slot) {
    const NodeTable table = up_to_null_node(sound_interface<DiscreteInterface>(slot).nodes);
    if (!is_valid(table)) return false;
    register_state_hooks<circuits>();
    return circuits.add(1, [&](Circuit& circuit, int) { return circuit.start(table); });
}

}  // namespace

extern const SoundTypeInfo sound_type_discrete{
    .id = SOUND_DISCRETE,
    .name = "Discrete Components",
    .start = discrete_sh_start,
    .stop = [] { circuits.clear(); },
    .reset = [] { circuits[0].reset(); },
};

void discrete_sound_w(u32 offset, u8 data) {
    // The byte is stored as it is; gain and bias are applied when the node is next stepped.
    if (double* const latch = circuits[0].latch_at(offset)) *latch = data;
}

u8 discrete_sound_r(u32 offset) {
    const double* const latch = circuits[0].latch_at(offset);
    // Gives the latch itself, without gain and bias, and 0 where no input node answers.
    return latch ? u8(int(*latch)) : 0;
}

}  // namespace vesk
